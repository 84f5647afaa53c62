// Typing as on a US keyboard: the key, modifiers and text Qt reports for a
// character, so that a test types "a+b" with Shift on the '=' key.
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace testing_support {

struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Qt names a key by the upper case of its character; Shift makes capitals
// and the upper symbols of the digit and punctuation keys.
inline KeyStroke UsKey(QChar c)
{
    const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    return {int(c.toUpper().unicode()), shifted ? Qt::ShiftModifier : Qt::NoModifier, QString(c)};
}

inline void TypeUs(QWidget* box, const QString& text)
{
    for (QChar c : text) {
        const KeyStroke k = UsKey(c);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key(k.key), k.text, k.modifiers);
    }
}

// Ctrl+V with `text` on the clipboard.
inline void PasteWithKeys(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

} // namespace testing_support
