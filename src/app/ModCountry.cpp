// Maps Qt's locale to the platform-style language id and decides the decimal
// comma from it.
#include "app/ModCountry.h"

#include <array>

namespace app {
namespace {

// One row of the lookup table: a language, optionally narrowed to one script, in one territory,
// and the numeric id that LanguageIdOf prints for that combination.
struct LanguageId {
    // Compared for equality with QLocale::language(), so every row of one language must use
    // exactly this enumerator.
    QLocale::Language language;
    QLocale::Script script; // AnyScript when the language has one script
    // Only decides between rows once the language and script already match; a territory with no
    // row of its own falls back to the first row of its language.
    QLocale::Territory territory;
    // Printed as lowercase hex padded to four digits, so 0x041c becomes "041c", the same form as
    // the texts in CommaLocales.
    unsigned id;
};

// The first entry of a language is its default when the territory has no entry.
constexpr LanguageId languageIds[] = {
    {QLocale::Albanian, QLocale::AnyScript, QLocale::Albania, 0x041c},
    {QLocale::Arabic, QLocale::AnyScript, QLocale::SaudiArabia, 0x0401},
    {QLocale::Arabic, QLocale::AnyScript, QLocale::Egypt, 0x0c01},
    {QLocale::Azerbaijani, QLocale::LatinScript, QLocale::Azerbaijan, 0x042c},
    {QLocale::Azerbaijani, QLocale::CyrillicScript, QLocale::Azerbaijan, 0x082c},
    {QLocale::Belarusian, QLocale::AnyScript, QLocale::Belarus, 0x0423},
    {QLocale::Bosnian, QLocale::LatinScript, QLocale::BosniaAndHerzegovina, 0x141a},
    {QLocale::Bosnian, QLocale::CyrillicScript, QLocale::BosniaAndHerzegovina, 0x201a},
    {QLocale::Bulgarian, QLocale::AnyScript, QLocale::Bulgaria, 0x0402},
    {QLocale::Catalan, QLocale::AnyScript, QLocale::Spain, 0x0403},
    {QLocale::Chinese, QLocale::AnyScript, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::AnyScript, QLocale::Taiwan, 0x0404},
    {QLocale::Chinese, QLocale::AnyScript, QLocale::HongKong, 0x0c04},
    {QLocale::Croatian, QLocale::AnyScript, QLocale::Croatia, 0x041a},
    {QLocale::Croatian, QLocale::AnyScript, QLocale::BosniaAndHerzegovina, 0x101a},
    {QLocale::Czech, QLocale::AnyScript, QLocale::CzechRepublic, 0x0405},
    {QLocale::Danish, QLocale::AnyScript, QLocale::Denmark, 0x0406},
    {QLocale::Dutch, QLocale::AnyScript, QLocale::Netherlands, 0x0413},
    {QLocale::Dutch, QLocale::AnyScript, QLocale::Belgium, 0x0813},
    {QLocale::English, QLocale::AnyScript, QLocale::UnitedStates, 0x0409},
    {QLocale::English, QLocale::AnyScript, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::AnyScript, QLocale::Australia, 0x0c09},
    {QLocale::English, QLocale::AnyScript, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::AnyScript, QLocale::NewZealand, 0x1409},
    {QLocale::English, QLocale::AnyScript, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::AnyScript, QLocale::SouthAfrica, 0x1c09},
    {QLocale::English, QLocale::AnyScript, QLocale::India, 0x4009},
    {QLocale::Estonian, QLocale::AnyScript, QLocale::Estonia, 0x0425},
    {QLocale::Faroese, QLocale::AnyScript, QLocale::FaroeIslands, 0x0438},
    {QLocale::Finnish, QLocale::AnyScript, QLocale::Finland, 0x040b},
    {QLocale::French, QLocale::AnyScript, QLocale::France, 0x040c},
    {QLocale::French, QLocale::AnyScript, QLocale::Belgium, 0x080c},
    {QLocale::French, QLocale::AnyScript, QLocale::Canada, 0x0c0c},
    {QLocale::French, QLocale::AnyScript, QLocale::Switzerland, 0x100c},
    {QLocale::French, QLocale::AnyScript, QLocale::Luxembourg, 0x140c},
    {QLocale::French, QLocale::AnyScript, QLocale::Monaco, 0x180c},
    {QLocale::WesternFrisian, QLocale::AnyScript, QLocale::Netherlands, 0x0462},
    {QLocale::Galician, QLocale::AnyScript, QLocale::Spain, 0x0456},
    {QLocale::Georgian, QLocale::AnyScript, QLocale::Georgia, 0x0437},
    {QLocale::German, QLocale::AnyScript, QLocale::Germany, 0x0407},
    {QLocale::German, QLocale::AnyScript, QLocale::Switzerland, 0x0807},
    {QLocale::German, QLocale::AnyScript, QLocale::Austria, 0x0c07},
    {QLocale::German, QLocale::AnyScript, QLocale::Luxembourg, 0x1007},
    {QLocale::German, QLocale::AnyScript, QLocale::Liechtenstein, 0x1407},
    {QLocale::Greek, QLocale::AnyScript, QLocale::Greece, 0x0408},
    {QLocale::Hebrew, QLocale::AnyScript, QLocale::Israel, 0x040d},
    {QLocale::Hindi, QLocale::AnyScript, QLocale::India, 0x0439},
    {QLocale::Hungarian, QLocale::AnyScript, QLocale::Hungary, 0x040e},
    {QLocale::Icelandic, QLocale::AnyScript, QLocale::Iceland, 0x040f},
    {QLocale::Indonesian, QLocale::AnyScript, QLocale::Indonesia, 0x0421},
    {QLocale::Italian, QLocale::AnyScript, QLocale::Italy, 0x0410},
    {QLocale::Italian, QLocale::AnyScript, QLocale::Switzerland, 0x0810},
    {QLocale::Japanese, QLocale::AnyScript, QLocale::Japan, 0x0411},
    {QLocale::Kazakh, QLocale::AnyScript, QLocale::Kazakhstan, 0x043f},
    {QLocale::Korean, QLocale::AnyScript, QLocale::SouthKorea, 0x0412},
    {QLocale::Kyrgyz, QLocale::AnyScript, QLocale::Kyrgyzstan, 0x0440},
    {QLocale::Latvian, QLocale::AnyScript, QLocale::Latvia, 0x0426},
    {QLocale::Lithuanian, QLocale::AnyScript, QLocale::Lithuania, 0x0427},
    {QLocale::Malay, QLocale::AnyScript, QLocale::Malaysia, 0x043e},
    {QLocale::Malay, QLocale::AnyScript, QLocale::Brunei, 0x083e},
    {QLocale::Mongolian, QLocale::AnyScript, QLocale::Mongolia, 0x0450},
    {QLocale::NorwegianBokmal, QLocale::AnyScript, QLocale::Norway, 0x0414},
    {QLocale::NorwegianNynorsk, QLocale::AnyScript, QLocale::Norway, 0x0814},
    {QLocale::Polish, QLocale::AnyScript, QLocale::Poland, 0x0415},
    {QLocale::Portuguese, QLocale::AnyScript, QLocale::Portugal, 0x0816},
    {QLocale::Portuguese, QLocale::AnyScript, QLocale::Brazil, 0x0416},
    {QLocale::Quechua, QLocale::AnyScript, QLocale::Bolivia, 0x046b},
    {QLocale::Quechua, QLocale::AnyScript, QLocale::Ecuador, 0x086b},
    {QLocale::Quechua, QLocale::AnyScript, QLocale::Peru, 0x0c6b},
    {QLocale::Romanian, QLocale::AnyScript, QLocale::Romania, 0x0418},
    {QLocale::Russian, QLocale::AnyScript, QLocale::Russia, 0x0419},
    {QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia, 0x081a},
    {QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia, 0x0c1a},
    {QLocale::Serbian, QLocale::LatinScript, QLocale::BosniaAndHerzegovina, 0x181a},
    {QLocale::Serbian, QLocale::CyrillicScript, QLocale::BosniaAndHerzegovina, 0x1c1a},
    {QLocale::Slovak, QLocale::AnyScript, QLocale::Slovakia, 0x041b},
    {QLocale::Slovenian, QLocale::AnyScript, QLocale::Slovenia, 0x0424},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Spain, 0x0c0a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Mexico, 0x080a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Venezuela, 0x200a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Colombia, 0x240a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Argentina, 0x2c0a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Ecuador, 0x300a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Chile, 0x340a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Uruguay, 0x380a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Paraguay, 0x3c0a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::Bolivia, 0x400a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::CostaRica, 0x140a},
    {QLocale::Spanish, QLocale::AnyScript, QLocale::UnitedStates, 0x540a},
    {QLocale::Swedish, QLocale::AnyScript, QLocale::Sweden, 0x041d},
    {QLocale::Swedish, QLocale::AnyScript, QLocale::Finland, 0x081d},
    {QLocale::Tatar, QLocale::AnyScript, QLocale::Russia, 0x0444},
    {QLocale::Thai, QLocale::AnyScript, QLocale::Thailand, 0x041e},
    {QLocale::Turkish, QLocale::AnyScript, QLocale::Turkey, 0x041f},
    {QLocale::Ukrainian, QLocale::AnyScript, QLocale::Ukraine, 0x0422},
    {QLocale::Uzbek, QLocale::LatinScript, QLocale::Uzbekistan, 0x0443},
    {QLocale::Uzbek, QLocale::CyrillicScript, QLocale::Uzbekistan, 0x0843},
    {QLocale::Vietnamese, QLocale::AnyScript, QLocale::Vietnam, 0x042a},
};

// An AnyScript row fits every script. A row that names a script fits only a locale written in it,
// so Serbian in Serbia gives "081a" for Latin and "0c1a" for Cyrillic.
bool scriptMatches(const LanguageId& entry, const QLocale& locale)
{
    return entry.script == QLocale::AnyScript || entry.script == locale.script();
}

} // namespace

// Walks the table once in its stored order. Example: English in Germany matches no territory, so
// the first English row is kept as fallback and "0409" comes back.
QString LanguageIdOf(const QLocale& locale)
{
    // Stays null when no row has the locale's language and script, which makes the result an empty
    // string.
    const LanguageId* fallback = nullptr;
    for (const LanguageId& entry : languageIds) {
        // Rows of other languages, or of this language in another script, can neither match nor
        // become the fallback.
        if (entry.language != locale.language() || !scriptMatches(entry, locale))
            continue;
        // An exact territory returns at once, even after a fallback was kept. English in Australia
        // gives "0c09" although the United States row came first.
        if (entry.territory == locale.territory())
            return QString::asprintf("%04x", entry.id);
        // Only the first matching row is kept, so the table's order decides each language's
        // default.
        if (!fallback)
            fallback = &entry;
    }
    // The empty QString for an unknown language is what DecimalCommaFor later treats as "no
    // decimal comma".
    return fallback ? QString::asprintf("%04x", fallback->id) : QString();
}

// Mirrors a platform-style locale query for the one case the start-up uses: the user's default
// locale asked for its language id.
QString GetLocaleString(int localeId, int infoType)
{
    // Any other locale id or information type returns an empty string without reading the system
    // locale.
    if (localeId != 0 || infoType != LocaleILanguage)
        return {};
    // Reads QLocale::system() on each call, not the application's default QLocale, so a locale set
    // with QLocale::setDefault does not change the answer.
    return LanguageIdOf(QLocale::system());
}

// The list is a function-local static, built once on the first call and returned by reference, so
// every caller shares the same QStringList.
const QStringList& CommaLocales()
{
    // The entries are lowercase four-digit hex texts, the form LanguageIdOf produces, because
    // DecimalCommaFor compares the texts exactly.
    static const QStringList list{
        "041c", "082c", "042c", "042a", "0423", "201a", "141a", "0402", "0403", "041a", "101a", "0405",
        "0406", "0831", "0413", "0425", "0438", "040b", "080c", "0c0c", "140c", "180c", "0462", "0456",
        "0437", "0c07", "0407", "1007", "0408", "040e", "040f", "0421", "0410", "043f", "0440", "0426",
        "0427", "083e", "043e", "0450", "0414", "0841", "0415", "0816", "0816", "046b", "086b", "0c6b",
        "0418", "0419", "0243", "0103", "0143", "00c3", "0043", "0083", "0203", "0183", "01c3", "1c1a",
        "181a", "0c1a", "081a", "041b", "0424", "2c0a", "400a", "240a", "340a", "140a", "300a", "3c0a",
        "040a", "380a", "200a", "081d", "041d", "0444", "041f", "0422", "0843", "0443", "042a"};
    return list;
}

// Takes the id as text, as LanguageIdOf or GetLocaleString give it. Only membership in
// CommaLocales is tested; the table in this file is not consulted.
int DecimalCommaFor(const QString& languageId)
{
    // The test is exact and case-sensitive: "041c" gives 1 but "041C" gives 0, and an empty id
    // from an unknown language also gives 0. The result is an int, not a bool.
    return CommaLocales().contains(languageId, Qt::CaseSensitive) ? 1 : 0;
}

} // namespace app
