/*
 * Reads files into a map from name to bytes, within a shared budget, and turns that map into one
 * string and back. A name whose file could not be read stays in the map without bytes, so it is
 * known but missing. The string puts the model first, because the reader takes the first name as
 * the model's.
 */
#include "render/model_snapshot.h"

#include <sstream>

#include "platform/bounded_file.h"

namespace zenthra::render {

namespace {

// Longer than any path the system opens.
constexpr size_t kLongestName = 4096;

}  // namespace

ModelSnapshot::ModelSnapshot(const std::string& path) : model(path) { read(path); }

void ModelSnapshot::read(const std::string& path)
{
    std::string contents;
    // The budget is shared: after a model of 300000 bytes, 8088608 of the 8388608 are left for its
    // other files.
    const size_t room = kMaxBytes - totalBytes;
    if (files.size() < kMaxFiles && platform::readBoundedFile(path, room, contents) == platform::FileCheck::Ok) {
        totalBytes += contents.size();
        files[path] = std::move(contents);
    } else {
        // Recorded even past kMaxFiles, so that knows() holds for it and add() does not try it
        // again.
        files[path] = std::nullopt;
    }
}

bool ModelSnapshot::add(const std::vector<std::string>& paths)
{
    bool added = false;
    for (const std::string& path : paths) {
        if (knows(path))
            continue;
        read(path);
        added = true;
    }
    // True means a name was new, not that its file was read.
    return added;
}

const std::string* ModelSnapshot::bytes(const std::string& path) const
{
    const auto found = files.find(path);
    // Points into the map, whose entries stay in place when add() puts in more.
    return found != files.end() && found->second ? &*found->second : nullptr;
}

// Per file: its name's length and, for a file that was read, its size, then
// the name and the bytes; -1 for the size of one kept as missing. The model
// comes first.
std::string ModelSnapshot::serialized() const
{
    std::ostringstream out;
    const auto write = [&](const std::string& name, const std::optional<std::string>& contents) {
        out << name.size() << ' ' << (contents ? static_cast<long long>(contents->size()) : -1LL) << '\n' << name;
        if (contents)
            out << *contents;
    };
    // An empty snapshot has no entry for its model, and at() throws.
    write(model, files.at(model));
    for (const auto& [name, contents] : files) {
        if (name != model)
            write(name, contents);
    }
    return out.str();
}

std::optional<ModelSnapshot> ModelSnapshot::fromSerialized(const std::string& text)
{
    ModelSnapshot snapshot;
    std::istringstream in(text);
    size_t nameLength = 0;
    long long size = 0;
    // Exactly one newline is taken, so a name or contents starting with white space survive. "5
    // -1", a newline and "a.mtl" make a missing file.
    while (in >> nameLength >> size && in.get() == '\n') {
        // Checked before the lengths are used to allocate.
        if (nameLength > kLongestName || size > static_cast<long long>(kMaxBytes))
            return std::nullopt;
        std::string name(nameLength, '\0');
        if (!in.read(name.data(), static_cast<std::streamsize>(nameLength)))
            return std::nullopt;
        std::optional<std::string> contents;
        if (size >= 0) {
            contents.emplace(static_cast<size_t>(size), '\0');
            if (!in.read(contents->data(), size))
                return std::nullopt;
            snapshot.totalBytes += contents->size();
        }
        if (snapshot.model.empty())
            snapshot.model = name;
        snapshot.files[name] = std::move(contents);
    }
    // Text that ends where a header would start sets eof; a letter there stops the loop without
    // it.
    if (snapshot.model.empty() || !in.eof())
        return std::nullopt;
    return snapshot;
}

}  // namespace zenthra::render
