#include "level/StarsFile.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/AtomicFile.h"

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

// The concatenated text below a node, like a DOM's inner text.
void AppendInnerText(pugi::xml_node node, std::string& out) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
        out += node.value();
        return;
    }
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) AppendInnerText(c, out);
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
    doc_.reset();
    entries_ = {};
    if (path.empty()) {
        error = "no data folder for " + std::string(kFileName);
        return false;
    }
    std::error_code ec;
    const auto bytes = ReadWholeFile(path, &ec);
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
        error = path.string() + ": malformed at byte " + std::to_string(result.offset) + ": " +
                result.description();
        doc_.reset();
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

bool StarsFile::ReadStars(size_t i, int& out, std::string& error) const {
    if (!ReadInteger(StarsNode(i), i, "stars", out, error)) return false;
    // The total must stay within what the levels can give.
    if (out < 0 || out > kMaxStarsPerLevel) {
        error = "entry " + std::to_string(i + 1) + ": stars out of range: " + std::to_string(out);
        return false;
    }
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
