// Test equipment for the demo: writes a data folder's start.ini so that the
// editor starts with a project listing the given simulated TCP/IP processors.
#pragma once

#include <string>
#include <vector>

namespace sim {

class TcpServer;

// Writes folder/start.ini listing each server's processor as a TCP/IP device
// (its address, its nick name, panels side by side). Throws std::runtime_error
// when the file cannot be written.
void writeProject(const std::string& folder, const std::vector<TcpServer*>& servers);

} // namespace sim
