// Draws text in bounded pieces: one X request for a whole very long line
// would exceed the server's request size and break the connection.
#pragma once

namespace quillon::runtime {

void InstallChunkedTextDriver();

}  // namespace quillon::runtime
