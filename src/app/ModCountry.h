// The user's language as the four-hex-digit language id the start-up compares
// with its list of languages that write a decimal comma.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace app {

// Information type that asks for the language id.
inline constexpr int LocaleILanguage = 1;

// The language id of a locale as four lowercase hex digits ("0407" for German,
// Germany); empty when the language is unknown to us.
QString LanguageIdOf(const QLocale& locale);

// The locale item of the user's default language (locale id 0). Only the
// language id (information type 1) is known; anything else gives "".
QString GetLocaleString(int localeId, int infoType);

// The 83 ids of languages that write a decimal comma, in their stored order.
const QStringList& CommaLocales();

// 1 when the id text is in CommaLocales (exact, case-sensitive), else 0.
int DecimalCommaFor(const QString& languageId);

} // namespace app
