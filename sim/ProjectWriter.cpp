// The demo project: init.cfg set to TCP/IP and one device record per
// simulated processor in start.ini.
#include "ProjectWriter.h"

#include "MemoryFile.h"
#include "TcpServer.h"
#include "link/DataFiles.h"
#include "link/DeviceTableFile.h"

#include <QDir>

namespace sim {

void writeProject(const std::string& folder, const std::vector<TcpServer*>& servers)
{
    model::DeviceList table{};
    for (std::size_t k = 0; k < servers.size() && k < table.size(); ++k) {
        auto& e = table[k];
        e.IP = loopbackOctets(servers[k]->address());
        e.IPText = QString::fromStdString(servers[k]->address());
        e.ID = 255;
        e.ConnType = model::ConnTcp;
        e.Used = true;
        e.WinLeft = static_cast<float>(k * 4200); // twips: panels side by side
        e.WinTop = 0;
        const std::string nick = servers[k]->station().with([](Processor& p) { return p.nickName(); });
        e.Name = QString::fromLatin1(nick.data(), static_cast<qsizetype>(nick.size())).trimmed();
    }
    model::InitConfig config;
    config.ConnType = model::ConnTcp;
    const QDir dir(QString::fromStdString(folder));
    writeFileWhole(dir.filePath(devlink::InitCfgName).toStdString(), devlink::EncodeInitCfg(config));
    writeFileWhole(dir.filePath(devlink::StartIniName).toStdString(), devlink::EncodeDeviceTable(table));
}

} // namespace sim
