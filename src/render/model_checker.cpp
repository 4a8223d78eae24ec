#include "render/model_checker.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "render/model_check.h"

extern char** environ;

namespace zenthra::render {

ModelChecker modelChecker;

namespace {

constexpr char kCheckerName[] = "zenthra_model_check";

std::string besideThisProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / kCheckerName).string();
}

std::string signalNamed(int signal) { return "signal " + std::to_string(signal) + ", " + strsignal(signal); }

// The signals a process raises on itself when it goes wrong; any other one
// that ends a check came from outside it: a person's kill, the kernel short
// of memory. Its own limit on processor time ends it with a status instead.
bool isACrash(int signal)
{
    for (const int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP}) {
        if (signal == crash)
            return true;
    }
    return false;
}

// What the checker's end says about its model; empty when the model imported.
std::string failureOf(int status)
{
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case 0: return "";
        case kCheckDidNotImport: return "Assimp cannot import it";
        case kCheckOutOfMemory: return "importing it needs more than " + std::to_string(kCheckMemoryMegabytes) + " MB";
        case kCheckOutOfProcessorTime:
            return "importing it takes more than " + std::to_string(kCheckSeconds) + " s of processor time";
        case kCheckSanitizerStopped:
            return "the sanitizer stopped its check: more than " + std::to_string(kCheckMemoryMegabytes) +
                   " MB, or a fault it found";
        default: return "its check ended with status " + std::to_string(WEXITSTATUS(status));
        }
    }
    if (!WIFSIGNALED(status))
        return "its check ended unexpectedly";
    const int signal = WTERMSIG(status);
    if (isACrash(signal))
        return "importing it crashes (" + signalNamed(signal) + ")";
    return "its check was killed from outside (" + signalNamed(signal) + ")";
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer's own watch over resident memory stands in for the limit on
// address space, which its shadow memory would exceed at once; it looks
// about ten times a second and ends the check with a status of its own. A
// crash is left to the kernel, so that it reads as in any other build.
std::vector<std::string> checkerEnvironment()
{
    std::vector<std::string> environment;
    std::string options;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("ASAN_OPTIONS=", 0) == 0)
            options = text.substr(std::strlen("ASAN_OPTIONS=")) + ":";
        else
            environment.push_back(text);
    }
    environment.push_back("ASAN_OPTIONS=" + options + "hard_rss_limit_mb=" + std::to_string(kCheckMemoryMegabytes) +
                          ":exitcode=" + std::to_string(kCheckSanitizerStopped) +
                          ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
    return environment;
}
#else
std::vector<std::string> checkerEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    return environment;
}
#endif

// Splits what the checker said into the names it was asked for.
std::vector<std::string> namesIn(const std::string& said)
{
    std::vector<std::string> names;
    for (size_t start = 0, end; (end = said.find('\0', start)) != std::string::npos; start = end + 1)
        names.push_back(said.substr(start, end - start));
    return names;
}

}  // namespace

ModelChecker::~ModelChecker()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    if (worker.joinable())
        worker.join();
    for (auto& [path, check] : checks) {
        if (check.pid < 0)
            continue;
        kill(check.pid, SIGKILL);
        waitpid(check.pid, nullptr, 0);
        close(check.channel);
    }
}

void ModelChecker::start(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (checks.count(path))
            return;
    }
    // Read before the lock is taken, so that the thread is not held up by it.
    ModelSnapshot snapshot(path);
    std::lock_guard<std::mutex> lock(mutex);
    Check& check = checks[path];
    check.snapshot = std::move(snapshot);
    if (!check.snapshot.holdsTheModel()) {
        check.finished = true;
        return;
    }
    waiting.push_back(path);
    if (!worker.joinable())
        worker = std::thread([this] { work(); });
    changed.notify_all();
}

ModelChecker::Verdict ModelChecker::take(const std::string& path, ModelSnapshot& checked)
{
    start(path);
    std::unique_lock<std::mutex> lock(mutex);
    Check& check = checks.at(path);
    changed.wait(lock, [&] { return check.finished; });
    const Verdict verdict = check.verdict;
    const std::string failure = check.failure;
    checked = std::move(check.snapshot);
    checks.erase(path);
    const bool tellMissing = verdict == Verdict::Unchecked && !toldCheckerMissing;
    toldCheckerMissing = toldCheckerMissing || tellMissing;
    const std::string missing = checkerMissing;
    lock.unlock();
    if (!failure.empty())
        std::cerr << "zenthra: " << path << ": " << failure << "; the game plays without it" << std::endl;
    if (tellMissing)
        std::cerr << missing << std::endl;
    return verdict;
}

// While checks run it looks at them every millisecond; otherwise it sleeps
// until start() or the destructor wakes it.
void ModelChecker::work()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        spawnWaiting();
        if (running == 0) {
            changed.wait(lock);
            continue;
        }
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.lock();
        collectEnded();
    }
}

void ModelChecker::spawnWaiting()
{
    while (running < kChecksAtOnce && !waiting.empty()) {
        Check& check = checks.at(waiting.front());
        waiting.pop_front();
        spawn(check);
    }
}

void ModelChecker::spawn(Check& check)
{
    if (program.empty())
        program = besideThisProgram();
    std::vector<std::string> environment = checkerEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programArgument = program;
    std::string snapshotArgument = kCheckSnapshotArgument;
    char* argv[] = {programArgument.data(), snapshotArgument.data(), nullptr};

    // One socket carries the snapshot to the checker's standard input and
    // the names it asked for back from its standard output. A socket, not a
    // file of memory, which a limit on the size of the files the game writes
    // would cut short; not a pipe, whose reader's crash would end the game
    // by SIGPIPE.
    int channel[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0) {
        finish(check, Verdict::Refused, "its check could not be started: " + std::string(std::strerror(errno)));
        return;
    }
    // Its errors go nowhere: the verdict is the exit status, and a
    // sanitizer's report of a crash inside Assimp is the model's fault, not
    // the game's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    check.started = std::chrono::steady_clock::now();
    const int error = program.empty() ? ENOENT
                                      : posix_spawn(&check.pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    if (error == 0) {
        check.channel = channel[0];
        fcntl(check.channel, F_SETFL, O_NONBLOCK);
        check.unsent = check.snapshot.serialized();
        ++running;
        send(check);
        return;
    }
    close(channel[0]);
    check.pid = -1;
    checkerMissing = "zenthra: cannot start the model checker " +
                     (program.empty() ? std::string("(the game's own folder is unknown)") : program) + ": " +
                     std::strerror(error) + "; the models are imported without their check";
    finish(check, Verdict::Unchecked, "");
}

void ModelChecker::collectEnded()
{
    for (auto& [path, check] : checks) {
        if (check.pid < 0)
            continue;
        send(check);
        readAsked(check);
        int status = 0;
        const pid_t ended = waitpid(check.pid, &status, WNOHANG);
        if (ended == check.pid) {
            readAsked(check);
            release(check);
            judge(check, status);
        } else if (ended < 0 && errno != EINTR) {
            release(check);
            finish(check, Verdict::Refused, "its check was lost");
        } else if (std::chrono::steady_clock::now() - check.started >= std::chrono::seconds(waitSeconds)) {
            kill(check.pid, SIGKILL);
            waitpid(check.pid, nullptr, 0);
            release(check);
            finish(check, Verdict::Refused, "its check did not end within " + std::to_string(waitSeconds) + " s");
        }
    }
}

// As much of the snapshot as the socket takes now; once all of it is sent,
// the checker's read of it ends. A checker that ended before it read all of
// it takes no more.
void ModelChecker::send(Check& check)
{
    if (check.unsent.empty())
        return;
    const ssize_t sent = ::send(check.channel, check.unsent.data(), check.unsent.size(), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    check.unsent.erase(0, sent > 0 ? static_cast<size_t>(sent) : check.unsent.size());
    if (check.unsent.empty())
        shutdown(check.channel, SHUT_WR);
}

// What the checker has said so far, a few names at most.
void ModelChecker::readAsked(Check& check)
{
    char chunk[4096];
    for (ssize_t got; (got = read(check.channel, chunk, sizeof chunk)) > 0;)
        check.asked.append(chunk, static_cast<size_t>(got));
}

void ModelChecker::release(Check& check)
{
    close(check.channel);
    check.channel = -1;
    check.unsent.clear();
    check.pid = -1;
    --running;
}

// A check whose import ended and asked for files it did not have goes round
// once more with them; any other end is the verdict.
void ModelChecker::judge(Check& check, int status)
{
    const std::vector<std::string> asked = namesIn(check.asked);
    check.asked.clear();
    const bool importEnded = WIFEXITED(status) &&
                             (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kCheckDidNotImport);
    if (importEnded && ++check.rounds < kRounds && check.snapshot.add(asked)) {
        waiting.push_front(check.snapshot.modelPath());
        return;
    }
    const std::string failure = failureOf(status);
    finish(check, failure.empty() ? Verdict::Passed : Verdict::Refused, failure);
}

void ModelChecker::finish(Check& check, Verdict verdict, const std::string& failure)
{
    check.finished = true;
    check.verdict = verdict;
    check.failure = failure;
    changed.notify_all();
}

}  // namespace zenthra::render
