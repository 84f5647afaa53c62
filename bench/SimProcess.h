// velmora-sim in a child process, for benchmarks that measure the editor
// against a processor it does not share a process with.
#pragma once

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench_support {

// velmora-sim beside this program's folder, or where VELMORA_SIM says.
inline std::string SimPath()
{
    if (const char* path = std::getenv("VELMORA_SIM"))
        return path;
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));
    return dir.substr(0, dir.rfind('/')) + "/velmora-sim";
}

// A velmora-sim child process, up once it has said "ready"; its stderr lines
// name the endpoints.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> args)
    {
        int out[2];
        if (pipe(out) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(out[1], 2);
            std::vector<char*> argv;
            const std::string path = SimPath();
            argv.push_back(const_cast<char*>(path.c_str()));
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buffer[256];
        while (text.find("ready") == std::string::npos) {
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            if (n <= 0)
                throw std::runtime_error("velmora-sim did not start: " + text);
            text.append(buffer, size_t(n));
        }
        close(out[0]);
        const auto at = text.find("processor on ");
        if (at != std::string::npos)
            port_ = uint16_t(std::stoi(text.substr(text.find(':', at + 13) + 1)));
    }
    ~SimProcess()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    uint16_t port() const { return port_; }

private:
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// A temporary data folder with a ports/ folder, and velmora-sim on a paced
// pseudo-terminal linked at ports/COM1 there, started with `extraArgs`.
class PacedLine {
public:
    explicit PacedLine(std::vector<std::string> extraArgs = {})
    {
        char dir[] = "/tmp/velmora-bench-XXXXXX";
        if (!mkdtemp(dir))
            throw std::runtime_error("no temporary folder");
        folder = dir;
        mkdir((folder + "/ports").c_str(), 0700);
        std::vector<std::string> args{"--pty", link(), "--pace"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        sim = std::make_unique<SimProcess>(args);
    }
    ~PacedLine()
    {
        sim.reset();
        rmdir((folder + "/ports").c_str());
        rmdir(folder.c_str());
    }
    std::string link() const { return folder + "/ports/COM1"; }

    std::string folder;
    std::unique_ptr<SimProcess> sim;
};

} // namespace bench_support
