// Command-line parsing of velmora-sim.
#include "Options.h"

#include "TcpServer.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace sim {

// Printed for --help. The limits it states for PORT, P, names, --id and --memory are the ones that
// parseOptions and its helpers check.
const char* const UsageText =
    "usage: velmora-sim --tcp ADDR:PORT [--tcp ADDR:PORT ...] [options]\n"
    "       velmora-sim --pty LINK [--id N ...] [options]\n"
    "  --tcp ADDR:PORT   one processor listening there (ADDR in 127.0.0.0/8; PORT 0: any free port)\n"
    "  --pty LINK        a pseudo-terminal linked at LINK: one USB processor (address 0),\n"
    "                    or with --id an RS-485 bus of processors with those IDs\n"
    "  --stored LIST     program slots holding a stored program: P:NAME[,P:NAME...], P 0..9\n"
    "                    (0..5 the program slots, 6..9 the extra programs)\n"
    "  --nick NAME       nick name (16 characters at most): given once, of every processor;\n"
    "                    given several times, of the processors in the order of --tcp or --id\n"
    "  --project DIR     write DIR/init.cfg and DIR/start.ini: a TCP/IP project listing the --tcp\n"
    "                    processors (for trying the editor)\n"
    "  --log FILE        append every frame received and answered to FILE, each run starting\n"
    "                    with a line \"start DATE TIME\" and the processors\n"
    "  --memory FILE     keep a processor's 64 KiB memory in FILE between runs, once per processor\n"
    "                    in the order of --tcp or --id: an existing FILE (exactly 65536 bytes) is\n"
    "                    loaded at start, and --stored and --nick then leave it alone; a missing\n"
    "                    FILE is created. Written within a second of a change, and at the end.\n"
    "  --pace            send serial replies at the wire speed of 57600 baud\n"
    "  --fault RULE      silent[@N][:CMD], delay=MS[@N][:CMD], garble=short|content[@N][:CMD],\n"
    "                    drop@N (close the TCP connection at frame N)\n"
    "Prints \"ready\" once listening; ends on SIGTERM or SIGINT.\n";

namespace {

// Accepts only unsigned decimal text with nothing after the digits. The empty check is needed
// because strtol would leave end at the start and yield 0 with *end == '\0'. For example, "65536"
// against 0..65535 fails on the range, "12x" fails on the trailing character, and a value too
// large for long fails on errno.
bool number(const std::string& text, long min, long max, long& out)
{
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    char* end = nullptr;
    // Reset here so that a stale errno from an earlier call cannot fail a good number; strtol sets
    // ERANGE only on overflow.
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && errno == 0 && out >= min && out <= max;
}

std::string parseTcp(const std::string& value, Options& o)
{
    const auto colon = value.rfind(':');
    long port = 0;
    if (colon == std::string::npos || !number(value.substr(colon + 1), 0, 65535, port))
        return "--tcp wants ADDR:PORT, got \"" + value + "\"";
    const std::string address = value.substr(0, colon);
    try {
        // Called only as a check here: its std::invalid_argument message becomes the parse error,
        // and the address is kept as text.
        loopbackOctets(address);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    o.tcp.emplace_back(address, static_cast<std::uint16_t>(port));
    return {};
}

std::string parseStored(const std::string& value, Options& o)
{
    std::size_t start = 0;
    // Splits at commas, so "0:A,3:B" gives (0, "A") and (3, "B"). An empty item, as in an empty
    // value or a trailing comma in "0:A,", has no colon and is refused. "2:" is accepted with an
    // empty name.
    while (start <= value.size()) {
        const auto comma = value.find(',', start);
        const std::string item =
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto colon = item.find(':');
        long slot = 0;
        if (colon == std::string::npos || !number(item.substr(0, colon), 0, 9, slot))
            return "--stored wants P:NAME items with P 0..9, got \"" + item + "\"";
        const std::string name = item.substr(colon + 1);
        if (name.size() > 16)
            return "the program name \"" + name + "\" is longer than 16 characters";
        o.stored.emplace_back(static_cast<int>(slot), name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return {};
}

// No --memory at all is allowed. Otherwise the count must equal processorCount(), and each pair of
// paths is compared as text to refuse a repeat.
std::string checkMemoryFiles(const Options& o)
{
    const auto& files = o.memoryFiles;
    if (files.empty())
        return {};
    if (files.size() != o.processorCount())
        return "--memory wants one file per processor: " + std::to_string(o.processorCount()) +
               " processors, " + std::to_string(files.size()) + " files";
    for (std::size_t k = 0; k < files.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (files[j] == files[k])
                return "--memory " + files[k] + " is given twice: each processor needs its own file";
    return {};
}

} // namespace

// A pty without --id is one USB processor. With --id there is one processor per ID given, repeats
// counted. Without a pty, there is one per --tcp.
std::size_t Options::processorCount() const
{
    if (!pty.empty())
        return ids.empty() ? 1 : ids.size();
    return tcp.size();
}

ParsedOptions parseOptions(const std::vector<std::string>& args)
{
    ParsedOptions r;
    Options& o = r.options;
    // Stops at the first error, so later arguments are never looked at.
    for (std::size_t k = 0; k < args.size() && r.error.empty(); ++k) {
        const std::string& a = args[k];
        // Returns at once, before the checks below, so "--help" wins over a command line that is
        // not yet complete.
        if (a == "--help" || a == "-h") {
            r.help = true;
            return r;
        }
        if (a == "--pace") {
            o.pace = true;
            continue;
        }
        // Every option except --help, -h and --pace takes the next argument as its value, so a
        // lone unknown last argument is reported as "unknown option or missing value".
        if (k + 1 >= args.size()) {
            r.error = "unknown option or missing value: " + a;
            break;
        }
        const std::string& v = args[++k];
        long n = 0;
        if (a == "--tcp")
            r.error = parseTcp(v, o);
        else if (a == "--pty")
            o.pty = v;
        else if (a == "--id")
            r.error = number(v, 1, 255, n) ? (o.ids.push_back(static_cast<std::uint8_t>(n)), "")
                                           : "--id wants a number 1..255, got \"" + v + "\"";
        else if (a == "--stored")
            r.error = parseStored(v, o);
        else if (a == "--nick" && v.size() > 16)
            r.error = "the nick name is longer than 16 characters";
        else if (a == "--nick")
            o.nicks.push_back(v);
        else if (a == "--project")
            o.projectFolder = v;
        else if (a == "--log")
            o.logPath = v;
        else if (a == "--memory")
            o.memoryFiles.push_back(v);
        else if (a == "--fault") {
            const auto rule = FaultRule::parse(v);
            if (rule)
                o.faults.push_back(*rule);
            else
                r.error = "bad fault rule \"" + v + "\"";
        } else
            r.error = "unknown option: " + a;
    }
    // Exactly one transport is required: both given, or neither, is refused.
    if (r.error.empty() && o.tcp.empty() == o.pty.empty())
        r.error = "give either --tcp or --pty";
    if (r.error.empty() && !o.ids.empty() && o.pty.empty())
        r.error = "--id belongs to --pty";
    if (r.error.empty() && !o.projectFolder.empty() && o.tcp.empty())
        r.error = "--project belongs to --tcp";
    // Memory files are checked last, once processorCount() rests on a consistent --tcp or
    // --pty/--id choice.
    if (r.error.empty())
        r.error = checkMemoryFiles(o);
    return r;
}

} // namespace sim
