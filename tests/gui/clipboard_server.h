// Owns the CLIPBOARD selection from a window of its own, on its own Display
// connection, and serves one text from a background thread: TARGETS,
// UTF8_STRING, STRING and TEXT, in INCR steps when the text is large.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace quillon::gui {

class ClipboardServer {
public:
    ClipboardServer(const std::string& display, std::string text);  // throws GuiError
    ~ClipboardServer();
    ClipboardServer(const ClipboardServer&) = delete;
    ClipboardServer& operator=(const ClipboardServer&) = delete;

    // Transfers of the text completed so far (the last INCR step included);
    // TARGETS requests do not count.
    int TextTransfers() const { return textTransfers_.load(); }
    // Requests for a target we do not offer, e.g. an image type.
    int RefusedRequests() const { return refused_.load(); }

private:
    void Serve();

    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;
    std::string text_;
    std::atomic<bool> stop_{false};
    std::atomic<int> textTransfers_{0};
    std::atomic<int> refused_{0};
    std::thread thread_;
};

}  // namespace quillon::gui
