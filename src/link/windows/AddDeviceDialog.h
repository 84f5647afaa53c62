// What the two add-device dialogs share: number lists whose index is the
// number shown, the OK and Cancel buttons, and the result handed back to the
// toolbar.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <array>

namespace devlink {

// A list "0" .. "last"; with zeroMeansOne, selecting 0 selects 1 instead.
QComboBox* NumberCombo(int last, bool zeroMeansOne, QWidget* parent);

// Selects a number, the nearest end of the list for one outside it.
void SelectNumber(QComboBox* combo, int number);

class AddDeviceDialog : public QDialog {
    Q_OBJECT
public:
    // Confirmed with an accepted address, and the free slot for the device.
    bool DialogOK = false;
    int DialogSlot = 0;

    void Command1_Click(int index); // 0 OK, 1 Cancel

    QGroupBox* Frame14;
    std::array<QPushButton*, 2> Command1{};

protected:
    AddDeviceDialog(const QString& title, const QString& frameCaption, QWidget* parent);
    // Takes the chosen address into CurIP or CurRS485ID and tells whether a
    // used slot already has it.
    virtual bool TakeAddressInUse() = 0;
    virtual QString InUseText() const = 0;
    virtual QString FullText() const = 0;
};

} // namespace devlink
