#include "level/StarsFile.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/io/AtomicFile.h"

namespace brasvel {

namespace {

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& out_;
};

// The concatenated text below a node, like a DOM's inner text. A walk, not a recursion: a
// damaged or hostile file can nest elements hundreds of thousands deep, within its size limit.
void AppendInnerText(pugi::xml_node root, std::string& out) {
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            out += node.value();
        } else if (const pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node != root && !node.next_sibling()) node = node.parent();
        if (node == root) return;
        node = node.next_sibling();
    }
}

// A decimal integer with optional surrounding whitespace and sign, in int range.
bool ParseDecimal(std::string_view text, int& out) {
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    const bool plus = text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ReadInteger(pugi::xml_node node, size_t entry, const char* what, int& out,
                 std::string& error) {
    if (!node) {
        error = "entry " + std::to_string(entry + 1) + " has no " + what + " element";
        return false;
    }
    std::string text;
    AppendInnerText(node, text);
    if (!ParseDecimal(text, out)) {
        error = "entry " + std::to_string(entry + 1) + ": " + what + " is not an integer: '" +
                text + "'";
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path StarsFile::PathIn(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    return dataDir / kFileName;
}

void StarsFile::MakeInitial() {
    doc_.reset();
    pugi::xml_node levels = doc_.append_child("levels");
    pugi::xml_node decl = doc_.insert_child_before(pugi::node_declaration, levels);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    for (int i = 1; i <= kLevelCount; ++i) {
        pugi::xml_node level = levels.append_child("level");
        level.append_child("number").text() = i;
        level.append_child("stars").text() = "0";
    }
    SelectEntries();
}

bool StarsFile::Load(const std::filesystem::path& path, std::string& error) {
    if (Parse(path, error)) return true;
    doc_.reset();
    return false;
}

bool StarsFile::Parse(const std::filesystem::path& path, std::string& error,
                      std::optional<std::string>* bytesRead) {
    doc_.reset();
    entries_ = {};
    if (path.empty()) {
        error = "no data folder for " + std::string(kFileName);
        return false;
    }
    std::error_code& ec = readError_;
    ec.clear();
    const auto bytes = ReadWholeFile(path, &ec, kMaxFileBytes);
    if (bytesRead) *bytesRead = bytes;
    if (!bytes) {
        error = path.string() + ": " +
                (ec == std::errc::no_such_file_or_directory ? "missing"
                                                            : "unreadable: " + ec.message());
        return false;
    }
    // Layout whitespace is dropped (the default), so a level's first child is its number.
    const pugi::xml_parse_result result =
        doc_.load_buffer(bytes->data(), bytes->size(),
                         pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
    if (!result) {
        // The tree parsed up to the fault stays, for Open to recover stars from.
        error = path.string() + ": malformed at byte " + std::to_string(result.offset) + ": " +
                result.description();
        return false;
    }
    SelectEntries();
    return true;
}

void StarsFile::SelectEntries() {
    entries_ = doc_.select_nodes(kEntryPath);
}

bool StarsFile::Save(const std::filesystem::path& path, std::string& error) const {
    if (path.empty()) {
        error = "no data folder for " + std::string(kFileName);
        return false;
    }
    if (saveRefused_) {
        error = path.string() + ": not saved over a file that cannot be read";
        return false;
    }
    std::string bytes;
    StringWriter writer(bytes);
    // A loaded file without a declaration gets the default one, without an encoding; the
    // record always states UTF-8, which is what the writer produces.
    if (doc_.first_child().type() != pugi::node_declaration) {
        pugi::xml_document copy;
        copy.reset(doc_);
        pugi::xml_node decl = copy.prepend_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "UTF-8";
        copy.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    } else {
        doc_.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    }
    std::string why;
    if (!WriteFileAtomically(path, bytes, &why)) {
        error = path.string() + ": not saved: " + why;
        return false;
    }
    return true;
}

pugi::xml_node StarsFile::NumberNode(size_t i) const {
    return i < entries_.size() ? entries_[i].node().first_child() : pugi::xml_node();
}

pugi::xml_node StarsFile::StarsNode(size_t i) const {
    return NumberNode(i).next_sibling();
}

bool StarsFile::ReadNumber(size_t i, int& out, std::string& error) const {
    return ReadInteger(NumberNode(i), i, "number", out, error);
}

bool StarsFile::ReadStars(size_t i, int& out, std::string& error, bool* outOfRange) const {
    if (!ReadInteger(StarsNode(i), i, "stars", out, error)) return false;
    // The total must stay within what the levels can give; a stray count is not worth losing
    // the whole record for.
    const int clamped = std::clamp(out, 0, kMaxStarsPerLevel);
    if (outOfRange) *outOfRange = clamped != out;
    out = clamped;
    return true;
}

int StarsFile::HighestLevelWithStars() const {
    int highest = 0;
    std::string error;
    for (size_t i = 0; i < entries_.size(); ++i) {
        int number = 0, stars = 0;
        if (ReadNumber(i, number, error) && ReadStars(i, stars, error) && stars > 0 &&
            number >= 1 && number <= kLevelCount)
            highest = std::max(highest, number);
    }
    return highest;
}

std::string StarsFile::CheckEntries() const {
    if (entries_.size() != static_cast<size_t>(kLevelCount))
        return std::to_string(entries_.size()) + " entries instead of " +
               std::to_string(kLevelCount);
    std::string error;
    for (size_t i = 0; i < entries_.size(); ++i) {
        int number = 0, stars = 0;
        if (!ReadNumber(i, number, error) || !ReadStars(i, stars, error)) return error;
        if (number != static_cast<int>(i) + 1)
            return "entry " + std::to_string(i + 1) + " is level " + std::to_string(number);
    }
    return {};
}

std::vector<int> StarsFile::RecoverStars() const {
    std::vector<int> best(kLevelCount + 1, 0);
    std::string error;
    // Any <level> that survived, wherever it sits, with a readable number and count.
    const pugi::xpath_node_set found = doc_.select_nodes("//level");
    for (const pugi::xpath_node& entry : found) {
        const pugi::xml_node number = entry.node().first_child();
        int level = 0, stars = 0;
        if (!ReadInteger(number, 0, "number", level, error) ||
            !ReadInteger(number.next_sibling(), 0, "stars", stars, error))
            continue;
        if (level < 1 || level > kLevelCount) continue;
        best[static_cast<size_t>(level)] =
            std::max(best[static_cast<size_t>(level)], std::clamp(stars, 0, kMaxStarsPerLevel));
    }
    return best;
}

bool StarsFile::Open(const std::filesystem::path& path, bool mayWrite,
                     std::vector<std::string>& notes) {
    std::string error;
    if (path.empty()) {
        notes.push_back("no data folder for " + std::string(kFileName));
        MakeInitial();
        return false;
    }
    std::optional<std::string> bytes;
    const bool loaded = Parse(path, error, &bytes);
    std::string problem = loaded ? CheckEntries() : error;
    if (loaded && problem.empty()) return true;

    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    const bool missing = type == std::filesystem::file_type::not_found;
    // A file we may not read (permissions, an I/O error) may hold good stars: it is left as it
    // is and nothing is saved over it this run.
    const bool unreadable = type == std::filesystem::file_type::regular && readError_ &&
                            readError_ != std::errc::file_too_large;
    // No record, but a damaged one kept aside (by a repair cut short, or an earlier version that
    // moved the file before writing the mended one): its stars are the player's.
    std::optional<std::filesystem::path> source;
    if (missing) {
        source = NewestAside(path, kAsideMarker);
        std::string ignored;
        if (source) Parse(*source, ignored);
    }
    const std::vector<int> recovered = RecoverStars();
    MakeInitial();
    int kept = 0;
    for (int level = 1; level < static_cast<int>(recovered.size()); ++level) {
        if (recovered[static_cast<size_t>(level)] == 0) continue;
        WriteStars(static_cast<size_t>(level) - 1, recovered[static_cast<size_t>(level)]);
        kept += recovered[static_cast<size_t>(level)];
    }
    if (!mayWrite || unreadable) {
        saveRefused_ = unreadable;
        notes.push_back("Stars file damaged (" + problem + "), mended in memory only");
        return true;
    }
    if (!missing) {
        // The damaged file stays in place until the mended one replaces it in one step, so a
        // crash at any moment leaves a record to read. What holds no bytes to copy (a folder, a
        // FIFO, a file past the size limit) is moved aside instead: it holds no star either.
        std::string why;
        const auto aside = bytes ? CopyAside(path, *bytes, kAsideMarker, &why)
                                 : MoveAside(path, kAsideMarker, &why);
        if (!aside) {
            notes.push_back("Stars file damaged (" + problem +
                            ") and cannot be kept aside: " + why);
            return true;
        }
        notes.push_back("Stars file damaged (" + problem + "): kept aside as " +
                        aside->filename().string() + ", " + std::to_string(kept) +
                        " stars recovered");
    } else if (source) {
        notes.push_back("Stars file missing, made again with " + std::to_string(kept) +
                        " stars from " + source->filename().string());
    } else {
        notes.push_back("Stars file missing, made again: " + path.string());
    }
    if (!Save(path, error)) notes.push_back(error);
    return true;
}

bool StarsFile::WriteStars(size_t i, int stars) {
    pugi::xml_node node = StarsNode(i);
    if (!node) return false;
    const std::string text = std::to_string(stars);
    if (node.type() != pugi::node_element) return node.set_value(text.c_str());
    while (pugi::xml_node c = node.first_child()) node.remove_child(c);
    return node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

}  // namespace brasvel
