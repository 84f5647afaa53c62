// A temporary data folder with the files of a last run, and the main window
// started on it offscreen.
#pragma once

#include "SystemFixture.h"
#include "app/MDIFrmMain.h"
#include "link/DeviceTableFile.h"
#include "link/windows/DeviceWindows.h"
#include "link/windows/FrmDevice.h"
#include "model/DevImage.h"
#include "model/Globals.h"
#include "model/Reset.h"

#include <QFile>
#include <QFileInfo>
#include <memory>

namespace testing_support {

class AppFixture : public SystemFixture {
protected:
    void TearDown() override
    {
        // The window is destroyed before the base fixture's teardown runs.
        window.reset();
        SystemFixture::TearDown();
    }

    // The returned reference lives until TearDown or the next StartMain, which replaces the
    // window. Only a load that returns true passes.
    app::MDIFrmMain& StartMain()
    {
        window = std::make_unique<app::MDIFrmMain>();
        EXPECT_TRUE(window->MDIForm_Load());
        window->show();
        return *window;
    }

    void WriteData(const QString& name, const QByteArray& bytes)
    {
        QFile file(dataPath(name));
        // On failure, ASSERT_TRUE returns from this method, so nothing is written.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray ReadData(const QString& name) const
    {
        QFile file(dataPath(name));
        // A missing or unreadable file gives an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // init.cfg as the connection dialog writes it.
    void WriteInitCfg(int16_t port, int16_t type)
    {
        // Six bytes, low byte first: the port in bytes 0–1, zeros in bytes 2–3 and the type in
        // bytes 4–5. Port 7 with type 1 gives 07 00 00 00 01 00.
        QByteArray bytes(6, '\0');
        bytes[0] = char(port & 0xFF);
        bytes[1] = char(port >> 8);
        bytes[4] = char(type & 0xFF);
        bytes[5] = char(type >> 8);
        WriteData("init.cfg", bytes);
    }

    void WriteStartIni(const model::DeviceList& table)
    {
        WriteData("start.ini", devlink::EncodeDeviceTable(table));
    }

    // An image whose bytes tell the slot it belongs to.
    static model::DevImage ImageFor(int slot)
    {
        // For slot 2: Mem is all 3, SysMem all 103 and ViewFlags all 203.
        model::DevImage image;
        image.Mem.fill(uint8_t(slot + 1));
        image.SysMem.fill(uint8_t(slot + 101));
        image.ViewFlags.fill(uint8_t(slot + 201));
        return image;
    }

    void WriteStartBf(int count)
    {
        // The encoded images follow one another, slot 0 first. A count of 0 writes an empty file.
        QByteArray bytes;
        for (int slot = 0; slot < count; ++slot)
            bytes += model::EncodeImage(ImageFor(slot));
        WriteData("startBf.ini", bytes);
    }

    static model::DeviceEntry TcpEntry(uint8_t a, uint8_t b, uint8_t c, uint8_t d, float left = 0,
                                       float top = 0)
    {
        model::DeviceEntry entry;
        entry.IP = {a, b, c, d};
        entry.IPText = QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d);
        entry.ConnType = model::ConnTcp;
        entry.Used = true;
        entry.WinLeft = left;
        entry.WinTop = top;
        return entry;
    }

    static model::DeviceEntry SerialEntry(int16_t type, int16_t id, float left = 0, float top = 0)
    {
        model::DeviceEntry entry;
        entry.ID = id;
        entry.ConnType = type;
        entry.Used = true;
        entry.WinLeft = left;
        entry.WinTop = top;
        return entry;
    }

    static devlink::FrmDevice* Panel(int slot) { return devlink::DevPanel[slot].data(); }

    static int PanelCount()
    {
        // Counts the slots whose panel tests true.
        int count = 0;
        for (const auto& panel : devlink::DevPanel)
            count += panel ? 1 : 0;
        return count;
    }

    std::unique_ptr<app::MDIFrmMain> window;
};

} // namespace testing_support
