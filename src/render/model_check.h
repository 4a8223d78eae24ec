#pragma once

// The model checker program's side of a model's check: the process that
// imports a model's snapshot under limits of its own, so that a model that
// makes Assimp allocate without end, crash or run for minutes takes that
// process down, not the game. ModelChecker is the game's side.
namespace zenthra::render {

// The checks together stay within this much memory: at most kChecksAtOnce
// run at a time, each within its share of it.
constexpr unsigned kCheckMemoryBudgetMegabytes = 1024;
constexpr int kChecksAtOnce = 2;
constexpr unsigned kCheckMemoryMegabytes = kCheckMemoryBudgetMegabytes / kChecksAtOnce;
// Processor time, not the clock's, so that a busy machine does not turn a
// good model into a refused one.
constexpr int kCheckSeconds = 5;

// The checker's exit statuses besides 0, the model imported.
constexpr int kCheckUsage = 2;
constexpr int kCheckDidNotImport = 3;
constexpr int kCheckOutOfMemory = 4;
// A sanitizer build's checker stopped by the sanitizer.
constexpr int kCheckSanitizerStopped = 5;
constexpr int kCheckOutOfProcessorTime = 6;

// The argument that makes the checker read the snapshot to check, as
// ModelSnapshot serializes it, from its standard input.
constexpr char kCheckSnapshotArgument[] = "--snapshot";

// The checker program's whole work: limits its memory and processor time,
// imports the model (the snapshot on its standard input, or a file named by
// its argument, for a person trying one) as the game does, reads every
// sub-mesh as a Mesh would, and exits 0 when all of it went well. On its
// standard output, each name the import asked for that the snapshot did not
// hold, each ended by a zero byte, so that the game can read those files into
// the snapshot and check it again.
int runModelCheck(int argc, char** argv);

}  // namespace zenthra::render
