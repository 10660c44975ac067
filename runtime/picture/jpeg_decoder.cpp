#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <new>

// jerror.h needs the declarations of jpeglib.h.
#include <jpeglib.h>
// clang-format off
#include <jerror.h>
// clang-format on

#include "runtime/picture/picture.h"

namespace quillon::picture {

namespace {

// A progressive file can declare thousands of tiny scans and keep us busy for
// minutes; real pictures use a dozen or so.
constexpr long kMaxScans = 1000;
// libjpeg's working memory (coefficient buffers of progressive files).
constexpr long kMaxDecoderMemory = 512L * 1024 * 1024;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Everything the decoder touches between setjmp and longjmp lives here, in
// the caller's frame, so nothing with a destructor is skipped by the jump and
// no local of the jumping function is left indeterminate.
struct DecoderState {
    jpeg_decompress_struct info;
    ErrorManager error;
    jpeg_progress_mgr progress;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings that mean pixels were lost or made up end the decoding; the
// harmless ones (an unknown JFIF revision, stray bytes before a marker) do not.
void EmitMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace output
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_MUST_RESYNC:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION: ErrorExit(info);
        default: ++info->err->num_warnings;
    }
}

void OutputMessage(j_common_ptr) {}

void CheckScanCount(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) {
        ErrorExit(info);
    }
}

void StoreRow(const JSAMPLE* row, int components, JDIMENSION width, std::uint8_t* out) {
    for (JDIMENSION x = 0; x < width; ++x, out += 4) {
        const JSAMPLE* in = row + static_cast<std::size_t>(x) * static_cast<std::size_t>(components);
        if (components == 1) {
            out[0] = out[1] = out[2] = in[0];
        } else if (components == 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        } else {
            // CMYK as Adobe writes it: stored inverted, so each channel is
            // the ink's complement times the black complement.
            out[0] = static_cast<std::uint8_t>(in[0] * in[3] / 255);
            out[1] = static_cast<std::uint8_t>(in[1] * in[3] / 255);
            out[2] = static_cast<std::uint8_t>(in[2] * in[3] / 255);
        }
        out[3] = 255;
    }
}

bool DecodeInto(DecoderState* state, const std::uint8_t* data, std::size_t size, Picture* picture) {
    jpeg_decompress_struct* info = &state->info;
    info->err = jpeg_std_error(&state->error.base);
    state->error.base.error_exit = ErrorExit;
    state->error.base.emit_message = EmitMessage;
    state->error.base.output_message = OutputMessage;
    if (setjmp(state->error.jump) != 0) {
        jpeg_destroy_decompress(info);
        return false;
    }
    jpeg_create_decompress(info);
    info->mem->max_memory_to_use = kMaxDecoderMemory;
    state->progress.progress_monitor = CheckScanCount;
    info->progress = &state->progress;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || !AcceptableSize(info->image_width, info->image_height)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    switch (info->jpeg_color_space) {
        case JCS_GRAYSCALE: info->out_color_space = JCS_GRAYSCALE; break;
        case JCS_CMYK:
        case JCS_YCCK: info->out_color_space = JCS_CMYK; break;
        default: info->out_color_space = JCS_RGB; break;
    }
    jpeg_start_decompress(info);

    const JDIMENSION width = info->output_width;
    const int components = info->output_components;
    if (!AcceptableSize(width, info->output_height) || (components != 1 && components != 3 && components != 4)) {
        jpeg_destroy_decompress(info);
        return false;
    }
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(info->output_height);
    try {
        picture->rgba.resize(static_cast<std::size_t>(width) * info->output_height * 4);
    } catch (const std::bad_alloc&) {
        jpeg_destroy_decompress(info);
        return false;
    }
    // Allocated from libjpeg's pool, so a longjmp cannot leak it.
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                width * static_cast<JDIMENSION>(components), 1);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    while (info->output_scanline < info->output_height) {
        const JDIMENSION y = info->output_scanline;
        if (jpeg_read_scanlines(info, row, 1) != 1) {
            jpeg_destroy_decompress(info);
            return false;
        }
        StoreRow(row[0], components, width, picture->rgba.data() + y * rowBytes);
    }
    jpeg_finish_decompress(info);
    jpeg_destroy_decompress(info);
    return true;
}

}  // namespace

std::optional<Picture> DecodeJpeg(std::span<const std::uint8_t> data) {
    if (data.size() < 3) return std::nullopt;
    DecoderState state{};
    Picture picture;
    if (!DecodeInto(&state, data.data(), data.size(), &picture)) return std::nullopt;
    return picture;
}

}  // namespace quillon::picture
