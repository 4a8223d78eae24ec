#include "render/model_checker.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <new>
#include <thread>
#include <vector>

#include <assimp/scene.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/bounded_file.h"
#include "render/model_file_system.h"
#include "render/model_import.h"

extern char** environ;

namespace zenthra::render {

ModelChecker modelChecker;

namespace {

constexpr char kCheckerName[] = "zenthra_model_check";

// The checker's exit statuses besides 0, the file imported.
constexpr int kUsage = 2;
constexpr int kDidNotImport = 3;
constexpr int kOutOfMemory = 4;
// A sanitizer build's checker stopped by the sanitizer.
constexpr int kSanitizerStopped = 5;

std::string besideThisProgram()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (self.parent_path() / kCheckerName).string();
}

// What the checker's end says about its file; empty when the file imported.
std::string failureOf(int status)
{
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case 0: return "";
        case kDidNotImport: return "Assimp cannot import it";
        case kOutOfMemory:
            return "importing it needs more than " + std::to_string(ModelChecker::kMemoryMegabytes) + " MB";
        case kSanitizerStopped:
            return "the sanitizer stopped its check: more than " + std::to_string(ModelChecker::kMemoryMegabytes) +
                   " MB, or a fault it found";
        default: return "its check ended with status " + std::to_string(WEXITSTATUS(status));
        }
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        // The kernel's limit on processor time: first SIGXCPU, a second later SIGKILL.
        if (signal == SIGXCPU || signal == SIGKILL)
            return "importing it takes more than " + std::to_string(ModelChecker::kSeconds) + " s";
        return "importing it crashes (signal " + std::to_string(signal) + ", " + strsignal(signal) + ")";
    }
    return "its check ended unexpectedly";
}

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so an address-space limit would stop the checker before it started; there
// the sanitizer's own watch over resident memory bounds it instead, about ten
// times a second, and ends it with a status of its own. A crash is left to
// the kernel, so that it reads as in any other build.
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
    environment.push_back(
        "ASAN_OPTIONS=" + options + "hard_rss_limit_mb=" + std::to_string(ModelChecker::kMemoryMegabytes) +
        ":exitcode=" + std::to_string(kSanitizerStopped) + ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0");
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

// Never raises a limit the player set lower.
void lowerLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return;
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    limit.rlim_max = std::min(hard, limit.rlim_max);
    setrlimit(resource, &limit);
}

void limitThisProcess()
{
#ifndef __SANITIZE_ADDRESS__
    const rlim_t bytes = rlim_t{ModelChecker::kMemoryMegabytes} << 20;
    lowerLimit(RLIMIT_AS, bytes, bytes);
#endif
    lowerLimit(RLIMIT_CPU, ModelChecker::kSeconds, ModelChecker::kSeconds + 1);
    // A crash is an answer here, not something to keep.
    lowerLimit(RLIMIT_CORE, 0, 0);
}

// Every number a Mesh takes from the imported scene, read once here, so that
// a scene that points where it should not crashes the checker, not the game.
float readAsAMeshWould(const aiScene& scene)
{
    float sum = 0.0f;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        const aiMesh* mesh = scene.mMeshes[m];
        if (!mesh)
            continue;
        for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
            sum += mesh->mVertices[v].x + mesh->mVertices[v].y + mesh->mVertices[v].z;
            if (mesh->mNormals)
                sum += mesh->mNormals[v].x + mesh->mNormals[v].y + mesh->mNormals[v].z;
            if (mesh->mTextureCoords[0])
                sum += mesh->mTextureCoords[0][v].x + mesh->mTextureCoords[0][v].y;
        }
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
            for (unsigned i = 0; i < mesh->mFaces[f].mNumIndices; ++i)
                sum += static_cast<float>(mesh->mFaces[f].mIndices[i]);
        }
    }
    return sum;
}

}  // namespace

ModelChecker::~ModelChecker()
{
    for (auto& [path, check] : checks) {
        if (check.finished || check.pid < 0)
            continue;
        kill(check.pid, SIGKILL);
        waitpid(check.pid, nullptr, 0);
    }
}

// The check of the file now at `path`, started here unless one was started
// for this very file; null for a file that cannot be a model at all, which
// needs no check.
ModelChecker::Check* ModelChecker::checkFor(const std::string& path)
{
    if (platform::checkBoundedFile(path, ModelFileSystem::kMaxFileBytes) != platform::FileCheck::Ok)
        return nullptr;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return nullptr;
    const FileIdentity identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
    Check& check = checks[path];
    if (check.identity != identity) {
        if (check.pid >= 0 && !check.finished) {
            kill(check.pid, SIGKILL);
            waitpid(check.pid, nullptr, 0);
        }
        check = Check{};
        check.identity = identity;
        spawn(path, check);
    }
    return &check;
}

void ModelChecker::spawn(const std::string& path, Check& check)
{
    if (program.empty())
        program = besideThisProgram();
    std::vector<std::string> environment = checkerEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programArgument = program;
    std::string pathArgument = path;
    char* argv[] = {programArgument.data(), pathArgument.data(), nullptr};

    // Silent: the verdict is the exit status, and a sanitizer's report of a
    // crash inside Assimp is the file's fault, not the game's.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    check.started = std::chrono::steady_clock::now();
    const int error = program.empty() ? ENOENT
                                      : posix_spawn(&check.pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error == 0)
        return;
    check.pid = -1;
    check.finished = true;
    if (!toldCheckerMissing) {
        std::cerr << "zenthra: cannot start the model checker "
                  << (program.empty() ? std::string("(the game's own folder is unknown)") : program) << ": "
                  << std::strerror(error) << "; no model is loaded" << std::endl;
        toldCheckerMissing = true;
    }
}

void ModelChecker::await(const std::string& path, Check& check)
{
    std::string failure;
    while (true) {
        int status = 0;
        const pid_t ended = waitpid(check.pid, &status, WNOHANG);
        if (ended == check.pid) {
            failure = failureOf(status);
            break;
        }
        if (ended < 0 && errno != EINTR) {
            failure = "its check was lost";
            break;
        }
        if (std::chrono::steady_clock::now() - check.started >= std::chrono::seconds(kWaitSeconds)) {
            kill(check.pid, SIGKILL);
            waitpid(check.pid, nullptr, 0);
            failure = "its check did not end within " + std::to_string(kWaitSeconds) + " s";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    check.finished = true;
    check.ok = failure.empty();
    if (!check.ok)
        std::cerr << "zenthra: " << path << ": " << failure << "; the game plays without it" << std::endl;
}

void ModelChecker::start(const std::string& path) { checkFor(path); }

bool ModelChecker::passed(const std::string& path)
{
    Check* check = checkFor(path);
    if (!check)
        return false;
    if (!check->finished)
        await(path, *check);
    return check->ok;
}

int runModelCheck(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << kCheckerName << " MODEL_FILE" << std::endl;
        return kUsage;
    }
    limitThisProcess();
    std::set_new_handler([] { _exit(kOutOfMemory); });
    Assimp::Importer importer;
    const aiScene* scene = importModel(importer, argv[1]);
    if (!scene)
        return kDidNotImport;
    [[maybe_unused]] volatile float read = readAsAMeshWould(*scene);
    return 0;
}

}  // namespace zenthra::render
