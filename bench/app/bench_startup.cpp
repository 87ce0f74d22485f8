// Start-up to the main window, beside a blank Qt main window: runs
// bench_startup_probe as a child process, the program's start-up and the
// blank window in turn, and reports the medians and their ratio.
//
//   bench_startup [runs] [--probe PATH]
//                            runs of each kind (default 21), after 3 warm-up runs;
//                            another build's probe may be named, to compare builds
//   bench_startup --prepare DIR
//                            only makes DIR/data and DIR/config (the alias table)
//                            and prints the environment to run the probe by hand
//                            with, e.g. under perf
//
// The program's start-up opens the data store through its alias, which this
// driver defines in a configuration directory of its own, on a generated data
// directory of 1,000 vehicles with 50 tasks, 20 repairs and 200 fuel entries
// each, none of them overdue today.
#include "common/BenchData.h"
#include "platform/Clock.h"
#include "storage/Database.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// One child run; the times are milliseconds after the spawn.
struct Run {
    double mainEntered = 0; // main() began: the program and its libraries are loaded
    double appMade = 0;     // QApplication made and the platform installed
    double built = 0;       // the windows built
    double shown = 0;       // the main window shown
    double ready = 0;       // one event-loop turn done
    double exited = 0;      // the process ended (windows destroyed)
    double cpu = 0;         // user + system time of the child
    long maxRssKb = 0;
    int boxes = -1;
    // the start-up sequence's steps, in order
    std::vector<std::pair<std::string, double>> steps;
};

long long field(const std::string& line, const char* name) {
    const std::string key = std::string(" ") + name + "=";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return -1;
    return std::atoll(line.c_str() + at + key.size());
}

// Where a child's error output goes; shown when a run fails.
std::string g_errorFile;

bool runOnce(const char* probe, bool blank, Run& run) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, g_errorFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(probe), const_cast<char*>(blank ? "--blank" : nullptr),
                    nullptr};
    pid_t pid = 0;
    const long long spawned = monotonicNs();
    const int error = posix_spawn(&pid, probe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", probe, std::strerror(error));
        close(out[0]);
        return false;
    }
    std::string text;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const long long exited = monotonicNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.rfind("ready ", 0) != 0) {
        std::fprintf(stderr, "probe%s failed (status %d): %s\n", blank ? " --blank" : "", status,
                     text.c_str());
        if (FILE* errors = std::fopen(g_errorFile.c_str(), "r")) {
            char buffer2[4096];
            const size_t n = std::fread(buffer2, 1, sizeof buffer2 - 1, errors);
            buffer2[n] = 0;
            std::fprintf(stderr, "its error output:\n%s\n", buffer2);
            std::fclose(errors);
        }
        return false;
    }
    const std::string line = " " + text.substr(6, text.find('\n') - 6);
    auto since = [spawned](long long ns) { return double(ns - spawned) / 1e6; };
    run.mainEntered = since(field(line, "main"));
    run.appMade = since(field(line, "app"));
    run.built = since(field(line, "built"));
    run.shown = since(field(line, "shown"));
    run.ready = since(field(line, "turn"));
    run.exited = since(exited);
    run.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.maxRssKb = usage.ru_maxrss;
    run.boxes = int(field(line, "boxes"));
    for (size_t at = text.find("\nstep "); at != std::string::npos;
         at = text.find("\nstep ", at + 1)) {
        const size_t end = text.find('\n', at + 1);
        const std::string step = text.substr(at + 6, end - at - 6);
        const size_t gap = step.find(' ');
        run.steps.emplace_back(step.substr(gap + 1), since(std::atoll(step.c_str())));
    }
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename F> double medianOf(const std::vector<Run>& runs, F get) {
    std::vector<double> values;
    for (const Run& r : runs)
        values.push_back(double(get(r)));
    return median(values);
}

// Makes the data directory and the alias table naming it under `top`, and
// sets the environment the probe runs in.
void prepare(const QString& top) {
    const QDir dir(top);
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    const QString runtime = dir.filePath(QStringLiteral("runtime"));
    QDir().mkpath(data);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
    BenchData::fill(data, BenchData::sharedShape(), Clock::today());
    Database::defineAlias(Database::defaultAlias(), data);
}

} // namespace

int main(int argc, char** argv) try {
    if (argc == 3 && std::strcmp(argv[1], "--prepare") == 0) {
        prepare(QString::fromLocal8Bit(argv[2]));
        std::printf("QT_QPA_PLATFORM=%s XDG_CONFIG_HOME=%s XDG_RUNTIME_DIR=%s %s\n",
                    std::getenv("QT_QPA_PLATFORM"), std::getenv("XDG_CONFIG_HOME"),
                    std::getenv("XDG_RUNTIME_DIR"), ODOLOG_STARTUP_PROBE);
        return 0;
    }
    int runs = 21;
    const char* probe = ODOLOG_STARTUP_PROBE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--probe") == 0 && i + 1 < argc)
            probe = argv[++i];
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    QTemporaryDir work;
    prepare(work.path());
    g_errorFile = QDir(work.path()).filePath(QStringLiteral("probe-errors.txt")).toStdString();

    std::vector<Run> program;
    std::vector<Run> blank;
    for (int i = 0; i < 3; ++i) {
        Run warm;
        if (!runOnce(probe, false, warm) || !runOnce(probe, true, warm))
            return 1;
    }
    for (int i = 0; i < runs; ++i) {
        // alternating, the order swapped every other pair
        for (int k = 0; k < 2; ++k) {
            const bool isBlank = (k == 0) == (i % 2 == 1);
            Run run;
            if (!runOnce(probe, isBlank, run))
                return 1;
            (isBlank ? blank : program).push_back(run);
        }
    }
    for (const auto* list : {&program, &blank}) {
        for (const Run& r : *list) {
            if (r.boxes != 0) {
                std::fprintf(stderr, "a probe showed %d boxes; nothing may be shown\n", r.boxes);
                return 1;
            }
        }
    }

    struct Row {
        const char* what;
        double Run::*member;
    };
    const Row rows[] = {
        {"main() entered", &Run::mainEntered},
        {"application made", &Run::appMade},
        {"windows built", &Run::built},
        {"main window shown", &Run::shown},
        {"one event-loop turn done", &Run::ready},
        {"process ended", &Run::exited},
        {"CPU time (user + system)", &Run::cpu},
    };
    std::printf("Start-up, %d runs of each, medians in ms after the spawn (QT_QPA_PLATFORM=%s)\n"
                "probe: %s\n",
                runs, std::getenv("QT_QPA_PLATFORM"), probe);
    std::printf("%-28s %10s %10s %8s\n", "", "program", "blank", "ratio");
    for (const Row& row : rows) {
        const double a = medianOf(program, [&](const Run& r) { return r.*(row.member); });
        const double b = medianOf(blank, [&](const Run& r) { return r.*(row.member); });
        std::printf("%-28s %10.2f %10.2f %7.2fx\n", row.what, a, b, b > 0 ? a / b : 0.0);
    }
    const double rssA = medianOf(program, [](const Run& r) { return r.maxRssKb; });
    const double rssB = medianOf(blank, [](const Run& r) { return r.maxRssKb; });
    std::printf("%-28s %10.0f %10.0f %7.2fx\n", "peak memory (KB)", rssA, rssB, rssA / rssB);
    auto spread = [](const std::vector<Run>& list) {
        std::vector<double> v;
        for (const Run& r : list)
            v.push_back(r.ready);
        std::sort(v.begin(), v.end());
        return std::make_pair(v.front(), v.back());
    };
    const auto [minA, maxA] = spread(program);
    const auto [minB, maxB] = spread(blank);
    std::printf("ready, min..max: program %.2f..%.2f, blank %.2f..%.2f\n", minA, maxA, minB, maxB);
    // the program's steps: the median time of each after the spawn, and the
    // median of its distance from the step before
    std::printf(
        "\nThe program's start-up steps (median ms after the spawn; since the step before):\n");
    const auto& names = program.front().steps;
    for (size_t i = 0; i < names.size(); ++i) {
        const double at = medianOf(program, [i](const Run& r) { return r.steps.at(i).second; });
        const double since = medianOf(program, [i](const Run& r) {
            return r.steps.at(i).second - (i ? r.steps.at(i - 1).second : r.appMade);
        });
        std::printf("  %-28s %8.2f %8.2f\n", names[i].first.c_str(), at, since);
    }
    std::printf("  %-28s %8.2f %8.2f\n", "main window shown",
                medianOf(program, [](const Run& r) { return r.shown; }),
                medianOf(program, [](const Run& r) { return r.shown - r.steps.back().second; }));
    std::printf("\n");
    const double ratio = medianOf(program, [](const Run& r) { return r.ready; }) /
                         medianOf(blank, [](const Run& r) { return r.ready; });
    std::printf("ratio of the medians to the main window after one turn: %.2fx (goal: at most "
                "1.5x)\n",
                ratio);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
}
