// The demo project: init.cfg set to TCP/IP and one device record per
// simulated processor in start.ini.
#include "ProjectWriter.h"

#include "TcpServer.h"
#include "link/DataFiles.h"
#include "link/DeviceTableFile.h"
#include "link/RegularFile.h"

#include <QDir>
#include <stdexcept>

namespace sim {
namespace {

void writeFile(const std::string& folder, const QString& name, const QByteArray& bytes)
{
    // The first file that fails throws, so a failed init.cfg leaves start.ini unwritten.
    const QString path = QDir(QString::fromStdString(folder)).filePath(name);
    if (!devlink::ReplaceFileWhole(path, bytes))
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace

void writeProject(const std::string& folder, const std::vector<TcpServer*>& servers)
{
    model::DeviceList table{};
    // Servers beyond the device table's capacity are left out without an error.
    for (std::size_t k = 0; k < servers.size() && k < table.size(); ++k) {
        auto& e = table[k];
        e.IP = loopbackOctets(servers[k]->address());
        e.IPText = QString::fromStdString(servers[k]->address());
        // Each entry gets ID 255 and the TCP/IP connection type.
        e.ID = 255;
        e.ConnType = model::ConnTcp;
        e.Used = true;
        // Each panel starts 4200 twips to the right of the one before: the third server (k = 2)
        // starts at 8400.
        e.WinLeft = static_cast<float>(k * 4200); // twips: panels side by side
        e.WinTop = 0;
        // The nick name is read through the station's with(), and its 16 bytes keep their space
        // padding until trimmed() below.
        const std::string nick = servers[k]->station().with([](Processor& p) { return p.nickName(); });
        e.Name = QString::fromLatin1(nick.data(), static_cast<qsizetype>(nick.size())).trimmed();
    }
    model::InitConfig config;
    config.ConnType = model::ConnTcp;
    writeFile(folder, devlink::InitCfgName, devlink::EncodeInitCfg(config));
    writeFile(folder, devlink::StartIniName, devlink::EncodeDeviceTable(table));
}

} // namespace sim
