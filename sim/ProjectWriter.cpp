// The demo project: one device record per simulated processor.
#include "ProjectWriter.h"

#include "TcpServer.h"
#include "link/DeviceRecord.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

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
        e.Name = QString::fromLatin1(servers[k]->station().with([](Processor& p) { return p.nickName(); })).trimmed();
    }
    QSaveFile file(QDir(QString::fromStdString(folder)).filePath("start.ini"));
    if (!file.open(QIODevice::WriteOnly) || file.write(devlink::EncodeDeviceTable(table)) < 0 || !file.commit())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace sim
