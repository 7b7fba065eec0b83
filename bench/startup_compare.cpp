// Starts two programs alternately, each until its first painted frame, and
// compares the time from fork to that frame and the peak memory of each run.
//
//   startup_compare <runs> <name>=<program> [args…] -- <name>=<program> [args…]
//
// Runs alternate A B, B A, A B … so that a slow phase of the machine hits
// both alike; three rounds of warm-up are not counted. The environment
// (QT_QPA_PLATFORM, DISPLAY) is passed on unchanged.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Program {
    std::string name;
    std::vector<std::string> argv;
    std::vector<double> frameMs;
    std::vector<long> peakKiB;
};

struct Run {
    double frameMs = 0;
    long peakKiB = 0;
    bool ok = false;
};

Run runOnce(const Program& program) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::setenv("KOV_FIRST_FRAME_FD", fd.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& arg : program.argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        std::perror("execv");
        std::_Exit(127);
    }
    ::close(fds[1]);
    Run run;
    char byte = 0;
    const ssize_t got = ::read(fds[0], &byte, 1);
    const auto frame = std::chrono::steady_clock::now();
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.frameMs = std::chrono::duration<double, std::milli>(frame - start).count();
    run.peakKiB = usage.ru_maxrss;
    run.ok = got == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double deviation(const std::vector<double>& values) {
    const double m = mean(values);
    double sum = 0;
    for (double v : values) {
        sum += (v - m) * (v - m);
    }
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

Program parse(char** begin, char** end) {
    Program program;
    const std::string first = *begin;
    const auto equals = first.find('=');
    program.name = first.substr(0, equals);
    program.argv.push_back(first.substr(equals + 1));
    for (char** arg = begin + 1; arg != end; ++arg) {
        program.argv.emplace_back(*arg);
    }
    return program;
}

} // namespace

int main(int argc, char* argv[]) {
    char** separator = std::find_if(argv + 2, argv + argc,
                                    [](const char* a) { return std::strcmp(a, "--") == 0; });
    if (argc < 5 || separator == argv + argc || separator == argv + 2 ||
        separator + 1 == argv + argc) {
        std::fprintf(stderr,
                     "usage: %s <runs> <name>=<program> [args] -- <name>=<program> [args]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs{parse(argv + 2, separator), parse(separator + 1, argv + argc)};

    for (int round = -3; round < runs; ++round) {
        for (int k = 0; k < 2; ++k) {
            Program& program = programs[static_cast<std::size_t>((round + k) % 2 == 0 ? 0 : 1)];
            const Run run = runOnce(program);
            if (!run.ok) {
                std::fprintf(stderr, "%s did not paint its first frame and end cleanly\n",
                             program.name.c_str());
                return 1;
            }
            if (round >= 0) {
                program.frameMs.push_back(run.frameMs);
                program.peakKiB.push_back(run.peakKiB);
            }
        }
    }

    std::printf("%-10s %8s %8s %8s %8s %8s %12s\n", "program", "median", "mean", "stddev", "min",
                "max", "peak (MiB)");
    for (const Program& p : programs) {
        std::vector<double> peaks(p.peakKiB.begin(), p.peakKiB.end());
        std::printf("%-10s %8.1f %8.1f %8.1f %8.1f %8.1f %12.2f\n", p.name.c_str(),
                    median(p.frameMs), mean(p.frameMs), deviation(p.frameMs),
                    *std::min_element(p.frameMs.begin(), p.frameMs.end()),
                    *std::max_element(p.frameMs.begin(), p.frameMs.end()), median(peaks) / 1024);
    }
    const double ratio = median(programs[0].frameMs) / median(programs[1].frameMs);
    std::vector<double> peaksA(programs[0].peakKiB.begin(), programs[0].peakKiB.end());
    std::vector<double> peaksB(programs[1].peakKiB.begin(), programs[1].peakKiB.end());
    std::printf("%d runs each, times in ms from fork to first painted frame\n", runs);
    std::printf("start-up ratio %s / %s: %.2f\n", programs[0].name.c_str(),
                programs[1].name.c_str(), ratio);
    std::printf("peak memory difference: %+.2f MiB\n", (median(peaksA) - median(peaksB)) / 1024);
    return 0;
}
