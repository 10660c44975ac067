// The server text the untouched fields give, written out line by line: what
// the output box holds at start and what 按钮1 and 按钮2 write.
#pragma once

#include <string>

#include "build_settings.h"
#include "gui_test.h"

namespace quillon::gui {

inline std::string DefaultServerText(bool legacy) {
    return CrLfJoin({
        "[common]",
        "bind_addr = 0.0.0.0",
        "bind_port = 7000",
        "bind_udp_port = 7001",
        "kcp_bind_port = 7000",
        "vhost_http_port = 80",
        "vhost_https_port = 443",
        "dashboard_port = 7500",
        "dashboard_user = admin",
        std::string("dashboard_pwd = ") + QUILLON_DEFAULT_DASHBOARD_PWD,
        std::string(legacy ? "privilege_token = " : "token = ") + QUILLON_DEFAULT_TOKEN,
        std::string(legacy ? "privilege_allow_ports = " : "allow_ports = ") + "1,2,3-10,11-65535",
        "max_pool_count = 100",
        "authentication_timeout = 0",
    });
}

}  // namespace quillon::gui
