// The communication layer's settings and their reset.
#include "comm/Settings.h"

#include "model/Reset.h"

namespace comm {

Settings& CommSettings()
{
    // A function-local static, built on first use, so every caller shares this one record.
    static Settings settings;
    return settings;
}

namespace {
// The hook assigns a default-built record, which also clears any localAddresses override.
const model::ResetHook resetSettings([] { CommSettings() = Settings{}; });
}

void ApplyEnvironmentSettings()
{
    const QStringList local =
        qEnvironmentVariable("VELMORA_LOCAL_ADDRESSES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    // An unset or empty variable changes nothing. "a,,b" gives ["a","b"], because empty parts are
    // skipped.
    if (!local.isEmpty())
        CommSettings().localAddresses = [local] { return local; };
}

int EffectiveTcpPort(int port)
{
    // Only 1001 is redirected: with tcpPort 40123 a request for 1001 uses 40123, and a request for
    // 502 stays 502.
    return port == ProcessorTcpPort ? CommSettings().tcpPort : port;
}

} // namespace comm
