// The COM-port search: finds the serial port (COM1..COM32) behind which a
// processor answers (identify mode, USB), or lists every port that opens and
// takes the lowest one (list mode, RS-485). Results in PortFound and FoundPort.
#pragma once

#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

namespace devlink {

class FrmSearchCom : public QDialog {
    Q_OBJECT
public:
    // identifyMode: the connection-type dialog has USB selected.
    explicit FrmSearchCom(bool identifyMode, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

    // Sends one frame with the command and address over the open serial port
    // and leaves the reply in RxBuf. True when a valid answer came back.
    bool TxCheckDev(uint8_t& CMD, uint8_t& Id);

    // The search, run once by the first timer tick; closes the window.
    void Timer1_Timer();

private:
    void Form_Load();
    void ShowPort(int n);
    void IdentifyMode();
    void ListMode();

    bool identifyMode_;
};

} // namespace devlink
