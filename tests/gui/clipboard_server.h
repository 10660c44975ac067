// Owns a selection from a window of its own, on its own Display connection,
// and serves one text from a background thread the way real owners do:
// small texts in one property, large ones in INCR pieces.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace quillon::gui {

enum class ClipboardOwner {
    // As xclip: offers TARGETS and UTF8_STRING, answers any target with the
    // text, goes INCR above a quarter of the server's largest request (a
    // quarter of its size in bytes: 1 MiB - 1 with big requests), announces
    // no size and sends pieces of that size.
    kXclip,
    // As GTK: offers UTF8_STRING, the MIME type, STRING and TEXT, goes INCR
    // above 256 KiB with the size announced and sends 256 KiB pieces.
    kToolkit,
    // Lists its targets, then never answers the request for the text.
    kSilent,
    // Starts an INCR transfer, sends one piece and stops.
    kStalling,
};

class ClipboardServer {
public:
    // selection: "CLIPBOARD", "PRIMARY", or "XdndSelection" for a drag.
    ClipboardServer(const std::string& display, std::string text, ClipboardOwner owner = ClipboardOwner::kXclip,
                    const char* selection = "CLIPBOARD");  // throws GuiError
    ~ClipboardServer();
    ClipboardServer(const ClipboardServer&) = delete;
    ClipboardServer& operator=(const ClipboardServer&) = delete;

    // Transfers of the text completed so far (the last INCR step included);
    // TARGETS requests do not count.
    int TextTransfers() const { return textTransfers_.load(); }
    // Requests for the text, answered or not.
    int TextRequests() const { return textRequests_.load(); }

    // The owner window, which is also the source of a drag.
    unsigned long OwnerWindow() const { return window_; }
    // XdndStatus messages that accepted the drag, and XdndFinished messages
    // with whether the drop was taken.
    int DragAccepted() const { return dragAccepted_.load(); }
    int DropsFinished() const { return dropsFinished_.load(); }
    bool LastDropTaken() const { return lastDropTaken_.load(); }

private:
    void Serve();

    void* display_ = nullptr;  // Display*
    unsigned long window_ = 0;
    unsigned long selection_ = 0;
    std::string text_;
    ClipboardOwner owner_;
    std::atomic<bool> stop_{false};
    std::atomic<int> textTransfers_{0};
    std::atomic<int> textRequests_{0};
    std::atomic<int> dragAccepted_{0};
    std::atomic<int> dropsFinished_{0};
    std::atomic<bool> lastDropTaken_{false};
    std::thread thread_;
};

}  // namespace quillon::gui
