// The system's number rules: rounding, number texts, strict parsing, single-byte
// texts. Formatting and parsing never consult the C or Qt locale; only
// DecimalComma chooses the separator.
#include "model/Numbers.h"

#include "model/Reset.h"

#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace model {

int DecimalComma = 0;

namespace {
const ResetHook resetDecimalComma([] { DecimalComma = 0; });

// Mantissa digits (without trailing zeros) and decimal exponent of |x|,
// rounded to `digits` significant digits; x is finite and not zero.
void SignificantDigits(double x, int digits, std::string& mantissa, int& exponent)
{
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    mantissa.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            mantissa += text[i];
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    exponent = std::stoi(text.substr(e + 1));
}

// Plain decimal form of the digits d1 d2 ... scaled by 10^exponent.
std::string PlainText(const std::string& mantissa, int exponent, char separator)
{
    const int count = static_cast<int>(mantissa.size());
    if (exponent < 0)
        return std::string("0") + separator + std::string(-exponent - 1, '0') + mantissa;
    if (exponent + 1 >= count)
        return mantissa + std::string(exponent + 1 - count, '0');
    return mantissa.substr(0, exponent + 1) + separator + mantissa.substr(exponent + 1);
}

// Exponent form for numbers too large or too small to read plainly: 1E+15, 2.5E-20.
std::string ExponentText(const std::string& mantissa, int exponent, char separator)
{
    std::string text = mantissa.substr(0, 1);
    if (mantissa.size() > 1)
        text += separator + mantissa.substr(1);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "E-" : "E+";
    if (magnitude < 10)
        text += '0';
    return text + std::to_string(magnitude);
}
} // namespace

QChar DecimalSeparator()
{
    return DecimalComma == 1 ? QChar(',') : QChar('.');
}

double Nearest(double x)
{
    return std::nearbyint(x);
}

int64_t NearestInt(double x)
{
    if (std::isnan(x))
        return 0;
    const double r = std::nearbyint(x);
    if (r >= 9.2e18)
        return std::numeric_limits<int64_t>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(r);
}

double WholePart(double x)
{
    return std::floor(x);
}

double Log10(double x)
{
    return std::log(x) / std::log(10.0);
}

QString NumberText(double x, int digits)
{
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
    if (x == 0)
        return QStringLiteral("0");
    digits = std::clamp(digits, 1, 17);
    std::string mantissa;
    int exponent = 0;
    if (digits >= 15) {
        // Values computed from short decimals carry noise in their last digits
        // (1302 / 10 - 127 is 3.1999999999999886, 1271 / 10 - 127 is
        // 0.09999999999999432); a value within that noise of a decimal of at
        // most ten digits shows that decimal, as the user set it.
        SignificantDigits(x, 12, mantissa, exponent);
        if (mantissa.size() > 10)
            SignificantDigits(x, digits, mantissa, exponent);
    } else {
        SignificantDigits(x, digits, mantissa, exponent);
    }
    const char separator = DecimalSeparator().toLatin1();
    const bool plain = exponent >= -15 && exponent < digits;
    std::string text =
        plain ? PlainText(mantissa, exponent, separator) : ExponentText(mantissa, exponent, separator);
    if (x < 0)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text);
}

QString NumberText(float x)
{
    return NumberText(static_cast<double>(x), 7);
}

std::optional<double> ParseNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QChar separator = DecimalSeparator();
    std::string plain; // sign-free, with "." as separator, for from_chars
    bool negative = false;
    int digits = 0;
    int separators = 0;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (i == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            plain += c.toLatin1();
            ++digits;
        } else if (c == separator && separators == 0) {
            plain += '.';
            ++separators;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (plain.front() == '.')
        plain.insert(plain.begin(), '0');
    double value = 0;
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (res.ec != std::errc() || res.ptr != plain.data() + plain.size())
        return std::nullopt;
    return negative ? -value : value;
}

QByteArray ToSingleByte(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // By code point, so that a character outside the basic plane (two UTF-16
    // units) still becomes a single "?".
    for (const char32_t c : text.toUcs4())
        bytes.append(c < 256 ? static_cast<char>(c) : '?');
    return bytes;
}

QString FromSingleByte(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

} // namespace model
