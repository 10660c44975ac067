/*
 * The constructor tries to set up a shared memory segment that the X server can write into, and
 * leaves shm_ null if a step does not work out. Take() chooses its path by shm_ alone: the server
 * fills the segment, or XGetImage sends the picture over the connection. Both paths end in pixels_
 * and pixelBytes_, which Blank() reads. The display has to stay open until the destructor has run,
 * since that still detaches through it.
 */
#include "bench/window_grab.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

namespace quillon::bench {

WindowGrab::WindowGrab(Display* display, Window window, int width, int height)
    : display_(display), window_(window), width_(width), height_(height) {
    if (!XShmQueryExtension(display_)) return;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, window_, &attributes)) return;
    shm_ = XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, nullptr,
                           &segment_, static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!shm_) return;
    // Sized by the image's own row length, which may include padding after the last pixel of a
    // row.
    const auto size = static_cast<std::size_t>(shm_->bytes_per_line) * static_cast<std::size_t>(shm_->height);
    segment_.shmid = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(shm_);
        shm_ = nullptr;
        return;
    }
    segment_.shmaddr = shm_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    const bool attached = segment_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display_, &segment_);
    // XShmAttach only queues its request; this round trip has the server handle it before the
    // segment is marked for removal.
    XSync(display_, False);
    // Marked for removal now, so that no segment outlives a crashed driver.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        shm_->data = nullptr;
        XDestroyImage(shm_);
        shm_ = nullptr;
    }
}

WindowGrab::~WindowGrab() {
    if (!shm_) return;
    XShmDetach(display_, &segment_);
    // The server has to be done with the segment before this side unmaps it.
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    // The memory is unmapped by now, so the image gives up its pointer first.
    shm_->data = nullptr;
    XDestroyImage(shm_);
}

bool WindowGrab::Take() {
    if (shm_) {
        if (!XShmGetImage(display_, window_, shm_, 0, 0, AllPlanes)) return false;
        pixelBytes_ = static_cast<std::size_t>(shm_->bits_per_pixel / 8);
        pixels_.assign(shm_->data,
                       static_cast<std::size_t>(shm_->bytes_per_line) * static_cast<std::size_t>(shm_->height));
        return true;
    }
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    pixelBytes_ = static_cast<std::size_t>(image->bits_per_pixel / 8);
    pixels_.assign(image->data,
                   static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height));
    XDestroyImage(image);
    return true;
}

bool WindowGrab::Blank() const {
    if (pixelBytes_ == 0 || pixels_.size() < pixelBytes_) return true;
    // Each pixel is compared with the first: 12 bytes at 4 a pixel make offsets 4 and 8.
    for (std::size_t at = pixelBytes_; at + pixelBytes_ <= pixels_.size(); at += pixelBytes_)
        if (std::memcmp(pixels_.data(), pixels_.data() + at, pixelBytes_) != 0) return false;
    return true;
}

}  // namespace quillon::bench
