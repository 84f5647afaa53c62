// The network scan: finds processors on the local network by a scan of an
// address range on the processor port, probes each host that answered with
// the identify command, and adds the hosts the user picks to the project as
// TCP/IP devices (marked in ScanFound for the main window).
#pragma once

#include "ui/BusyPointer.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace comm {
class TCPLib;
}

namespace devlink {

class FrmScan : public QDialog {
    Q_OBJECT
public:
    explicit FrmScan(QWidget* parent = nullptr);
    ~FrmScan() override;

    // Shows the window modally; a window whose TCP object failed does not open.
    int exec() override;
    // Closing the window in any other way than Add (its close button, Escape)
    // is a Cancel: no slot stays marked from an earlier scan.
    void reject() override;

    // 0..3 "From:" octets, 4..6 the first "To:" octets (mirrors of 0..2),
    // 7 the last "To:" octet.
    std::array<QLineEdit*, 8> Text1;
    QLabel* Label3; // the PC's own address
    QLabel* Label1; // "Scanning Devices ..."
    QListWidget* List1;
    QPushButton* Command1;                // Scan
    std::array<QPushButton*, 2> Command2; // 0 Cancel, 1 Add device(s) to Project
    QGroupBox* Frame3;

    // The slot chosen for the host being added; 255 when the table was full.
    int DialogSlot = 0;

    // False when the window's TCP object could not be set up; the window has
    // then told the user and closes.
    bool loaded() const { return loaded_; }

    void Text1_Change(int index);
    void Command1_Click();
    void Command2_Click(int index);
    void ScanResponse(const QStringList& HostFound);

    // Sends one frame over the window's TCP connection `Id` and leaves the
    // reply in RxBuf. True when a reply came back.
    bool load_frame_TEST(int16_t& Id, uint8_t& CMD, uint8_t& Data0, uint8_t& Data1, uint8_t& Data2,
                         uint8_t& Data3, uint8_t& Data4, uint8_t& Data5, uint8_t& Data6, uint8_t& Data7);

    // The address of the k-th answering host, in list order.
    const std::array<QString, 256>& HostTable() const { return hostTable_; }

    // A box's text as an address part: digits only, nothing else, no blanks.
    static std::optional<int> ParseOctet(const QString& text);
    // The addresses of the range the eight boxes give, built from the parsed
    // numbers; nothing when a box is not a number or the range is refused.
    static std::optional<QStringList> ScanRange(const std::array<QString, 8>& texts);

private:
    void Form_Load();
    bool ProbeHost(int16_t id, const QString& address);
    void SetScanning(bool scanning);
    bool AddHost(const QString& address);

    std::unique_ptr<comm::TCPLib> TCP1;
    QString hostAddress_;
    QStringList localAddresses_;
    std::array<QString, 256> hostTable_;
    bool loaded_ = false;
    // The busy pointer while a scan runs.
    std::optional<ui::BusyPointer> busy_;
};

} // namespace devlink
