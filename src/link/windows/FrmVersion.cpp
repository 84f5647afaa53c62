// The "About" window of a processor.
#include "link/windows/FrmVersion.h"

#include "link/DeviceIdentity.h"
#include "model/Globals.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace devlink {

namespace {

// The product picture: a front panel with its row of channel lamps.
QPixmap ProductPicture()
{
    // The picture is drawn in code on a transparent 96 by 48 pixmap: a dark rounded body, a row of
    // green lamps and a light name label near the top.
    QPixmap picture(96, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 44, 52));
    p.setPen(QColor(20, 20, 24));
    p.drawRoundedRect(QRectF(1, 6, 94, 36), 4, 4);
    p.setBrush(QColor(90, 200, 120));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 8; ++k)
        p.drawEllipse(QPointF(12 + 10 * k, 32), 2.5, 2.5);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRectF(8, 9, 80, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    return picture;
}

// Captions are right-aligned in column 0, so each one sits against its value in column 1.
QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

FrmVersion::FrmVersion(QWidget* parent) : QDialog(parent)
{
    Image1 = new QLabel(this);
    Image1->setPixmap(ProductPicture());
    Label5 = new QLabel(this);
    QFont bold = Label5->font();
    bold.setBold(true);
    // The name label uses the dialog font, made bold and 1.4 times its point size. For example, a
    // 10-point font becomes 14-point.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    Label5->setFont(bold);
    Label2 = new QLabel(this);
    Label3 = new QLabel(this);
    Label4 = new QLabel(this);
    Label6 = new QLabel(this);
    Label8 = new QLabel(this);
    // The unique id and the MAC address can be selected with the mouse, so the user can copy them.
    Label6->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label8->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    // The picture takes rows 0 and 1 of column 0. The name and id span columns 1 and 2 beside it.
    // Each caption-and-value pair follows on its own row.
    grid->addWidget(Image1, 0, 0, 2, 1);
    grid->addWidget(Label5, 0, 1, 1, 2);
    grid->addWidget(Label6, 1, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Firmware version"), this), 2, 0);
    grid->addWidget(Label2, 2, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("DSP version"), this), 3, 0);
    grid->addWidget(Label3, 3, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("Software version"), this), 4, 0);
    grid->addWidget(Label4, 4, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("MAC Address:"), this), 5, 0);
    grid->addWidget(Label8, 5, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Website: www.velmora.example"), this), 6, 0, 1, 3);
    // OK sits alone at the right of row 7. Column 1 takes any extra width, so values get the room
    // when the window grows.
    grid->addWidget(Command1, 7, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load();
}

void FrmVersion::Form_Load()
{
    setWindowTitle(QStringLiteral("About"));
    // The slot is read once, when the window is built. A later change of CurDev is not shown
    // unless Form_Load runs again.
    const int slot = model::CurDev;
    const QString fw = FwVersion[slot];
    const QString dsp = DspVersion[slot];
    // An empty version shows a fixed default. Otherwise the stored text gets a leading V, so "2.3"
    // is shown as "V2.3".
    Label2->setText(fw.isEmpty() ? QStringLiteral("V1.0") : QStringLiteral("V") + fw);
    Label3->setText(dsp.isEmpty() ? QStringLiteral("V1.0.1") : QStringLiteral("V") + dsp);
    Label4->setText(model::ProgramVersion);
    Label5->setText(QStringLiteral("Velmora"));
    // The unique id and the MAC have no default. An empty value shows just the prefix, or a blank
    // line.
    Label6->setText(QStringLiteral("UID = ") + DevUID[slot]);
    Label8->setText(DevMAC[slot]);
}

} // namespace devlink
