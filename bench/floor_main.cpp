// The floor the start-up and memory figures are measured against: the least
// an FLTK program showing the same window and text can cost. A plain window
// of the main window's client size with one text editor where the output box
// stands, holding the output box's first text.
#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/Fl_Window.H>

namespace {

constexpr const char* kFirstText =
    "[common]\n"
    "bind_addr = 0.0.0.0\n"
    "bind_port = 7000\n"
    "bind_udp_port = 7001\n"
    "kcp_bind_port = 7000\n"
    "vhost_http_port = 80\n"
    "vhost_https_port = 443\n"
    "dashboard_port = 7500\n"
    "dashboard_user = admin\n"
    "dashboard_pwd = kerbu\n"
    "token = quvaz\n"
    "allow_ports = 1,2,3-10,11-65535\n"
    "max_pool_count = 100\n"
    "authentication_timeout = 0";

}  // namespace

int main() {
    Fl_Window window(728, 536, "Quillon floor");
    Fl_Text_Buffer buffer;
    buffer.text(kFirstText);
    Fl_Text_Editor editor(456, 8, 264, 456);
    editor.buffer(&buffer);
    window.end();
    window.position((Fl::w() - window.w()) / 2, (Fl::h() - window.h()) / 2);
    window.show();
    const int result = Fl::run();
    editor.buffer(nullptr);
    return result;
}
