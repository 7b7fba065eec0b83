// Starts two or more programs in turn, each until its first painted frame,
// and compares the time from fork to that frame and the peak memory of each
// run; the first program is set against each of the others.
//
//   startup_compare <runs> <name>=<program> [args…] -- <name>=<program> [args…] [-- …]
//
// Every round starts each program once, the order turning by one place from
// round to round (A B C, B C A, C A B …; with two, A B, B A …) so that a slow
// phase of the machine hits all alike; three rounds of warm-up are not
// counted. The environment (QT_QPA_PLATFORM, DISPLAY) is passed on unchanged.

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
    std::vector<Program> programs;
    for (char** begin = argv + 2; begin < argv + argc;) {
        char** end = std::find_if(begin, argv + argc,
                                  [](const char* a) { return std::strcmp(a, "--") == 0; });
        if (end == begin) {
            programs.clear();
            break;
        }
        programs.push_back(parse(begin, end));
        begin = end + 1;
    }
    if (argc < 5 || programs.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s <runs> <name>=<program> [args] -- <name>=<program> [args] "
                     "[-- …]\n",
                     argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int count = static_cast<int>(programs.size());

    for (int round = -3; round < runs; ++round) {
        for (int k = 0; k < count; ++k) {
            const int turn = ((round + k) % count + count) % count;
            Program& program = programs[static_cast<std::size_t>(turn)];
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
    std::printf("%d runs each, times in ms from fork to first painted frame\n", runs);
    const auto medianPeak = [](const Program& p) {
        return median(std::vector<double>(p.peakKiB.begin(), p.peakKiB.end())) / 1024;
    };
    for (std::size_t other = 1; other < programs.size(); ++other) {
        std::printf("%s against %s: start-up ratio %.2f, peak memory %+.2f MiB\n",
                    programs[0].name.c_str(), programs[other].name.c_str(),
                    median(programs[0].frameMs) / median(programs[other].frameMs),
                    medianPeak(programs[0]) - medianPeak(programs[other]));
    }
    return 0;
}
