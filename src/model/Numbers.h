// The system's number rules in one place: rounding, number texts, strict
// parsing of typed numbers, single-byte texts and the stored truth value.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace model {

// 1 when the user's language writes a decimal comma; set once at start-up.
// Number texts and typed numbers use "," then, "." otherwise.
extern int DecimalComma;

// The decimal separator that DecimalComma selects.
QChar DecimalSeparator();

// "Nearest": a value exactly halfway goes to the even neighbour (2.5 -> 2).
double Nearest(double x);
// Nearest as an integer; NaN gives 0 and values beyond the range saturate.
int64_t NearestInt(double x);
// "Whole part": the largest whole number not above x (-2.5 -> -3).
double WholePart(double x);

// Base-10 logarithm as ln x / ln 10 (not std::log10: the graph scales were
// designed with this rounding, e.g. Log10(20000) - Log10(20) = 2.999999999999999).
double Log10(double x);

// A number as the user reads it: up to `digits` significant digits (15 for
// doubles, 7 for single-precision values), no leading blank, no trailing
// zeros, no group separator, the separator of DecimalComma; -0 shows as "0".
// A double within rounding noise (about 1e-11 relative) of a decimal of at most
// ten significant digits shows that decimal: 1302 / 10 - 127 shows 3.2.
QString NumberText(double x, int digits = 15);
// A single-precision value: 7 significant digits.
QString NumberText(float x);

// A typed number by one strict grammar: optional blanks, an optional sign,
// digits with at most one separator (the one DecimalComma selects) and at
// least one digit, optional blanks. Anything else ("5-3", "?", ".", "",
// "1e3", the other separator) gives nothing.
std::optional<double> ParseNumber(const QString& text);

// Texts stored in images and files hold one byte per character (Latin-1).
// A character that has no such byte becomes one "?".
QByteArray ToSingleByte(const QString& text);
QString FromSingleByte(const QByteArray& bytes);

// The stored truth value: True is -1 (0xFFFF on disk), False 0; any non-zero
// reads as True.
inline constexpr int16_t StoredTrue = -1;
inline constexpr int16_t StoredFalse = 0;
inline constexpr int16_t ToStoredBool(bool value)
{
    return value ? StoredTrue : StoredFalse;
}
inline constexpr bool FromStoredBool(int64_t stored)
{
    return stored != 0;
}

} // namespace model
