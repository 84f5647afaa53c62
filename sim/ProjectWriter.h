// Test equipment for the demo: writes a data folder's init.cfg and start.ini
// so that the editor starts on TCP/IP with a project listing the given
// simulated processors.
#pragma once

#include <string>
#include <vector>

namespace sim {

class TcpServer;

// Writes folder/init.cfg (connection type TCP/IP) and folder/start.ini listing
// each server's processor as a TCP/IP device (its address, its nick name,
// panels side by side). Throws std::runtime_error when a file cannot be written.
void writeProject(const std::string& folder, const std::vector<TcpServer*>& servers);

} // namespace sim
