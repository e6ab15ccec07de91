/*
 * Turns JSON text into one flat array of linked nodes and reads values back out of it. Parse hands
 * a builder to nlohmann's SAX parser, whose events append nodes to the array and text to one
 * shared string buffer. Nodes refer to each other by index, so the array may grow while it is
 * being built. A Value then follows those indices: `first` to a container's first child, `next`
 * from sibling to sibling, until kNone.
 */
#include "platform/storage/JsonTree.h"

#include <nlohmann/json.hpp>

#include "platform/core/Text.h"

namespace platform {

// Takes the parser's events and appends nodes, linking each to its parent's last child.
class JsonTreeBuilder {
 public:
  using Json = nlohmann::json;
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  JsonTreeBuilder(JsonTree& tree, std::string& error) : tree_(tree), error_(error) {}

  bool null() { return Add(JsonTree::Kind::Null) != JsonTree::kNone; }
  bool boolean(bool value) {
    tree_.nodes_[Add(JsonTree::Kind::Bool)].boolean = value;
    return true;
  }
  // Numbers of each form are kept as double, so whole numbers are exact up to 2^53.
  bool number_integer(number_integer_t value) { return Number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) { return Number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) { return Number(value); }
  bool string(string_t& value) {
    // The reference survives Store, which grows only the string buffer and not the node array.
    JsonTree::Node& node = tree_.nodes_[Add(JsonTree::Kind::String)];
    node.text = Store(value);
    node.textLength = static_cast<std::uint32_t>(value.size());
    return true;
  }
  bool binary(binary_t&) { return false; }  // JSON text has none
  bool start_object(std::size_t) { return Open(JsonTree::Kind::Object); }
  // The name arrives before its value and waits in key_ until the next Add. A nested object takes
  // its own name when it opens, before its members' names overwrite it.
  bool key(string_t& name) {
    key_ = Store(name);
    keyLength_ = static_cast<std::uint32_t>(name.size());
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(JsonTree::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& exception) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: ..." without the tag.
    const std::string_view what = exception.what();
    const std::size_t tagEnd = what.find("] ");
    error_ = text::Printable(tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
    return false;
  }

 private:
  // An open array or object. `last` is its newest child, so appending needs no walk along the
  // siblings.
  struct Container {
    std::uint32_t node;
    std::uint32_t last = JsonTree::kNone;
  };

  std::uint32_t Store(std::string_view text) {
    const auto at = static_cast<std::uint32_t>(tree_.strings_.size());
    tree_.strings_.append(text);
    return at;
  }

  // Appends a node and links it into the innermost open container. In [7, 8] the array is node 0:
  // 7 becomes node 1 and the array's `first`, 8 becomes node 2 and node 1's `next`, and `size`
  // ends at 2.
  std::uint32_t Add(JsonTree::Kind kind) {
    const auto index = static_cast<std::uint32_t>(tree_.nodes_.size());
    JsonTree::Node& node = tree_.nodes_.emplace_back();
    node.kind = kind;
    // The root has no parent to be linked to.
    if (open_.empty()) return index;
    Container& parent = open_.back();
    JsonTree::Node& container = tree_.nodes_[parent.node];
    if (container.kind == JsonTree::Kind::Object) {
      node.key = key_;
      node.keyLength = keyLength_;
    }
    if (parent.last == JsonTree::kNone) {
      container.first = index;
    } else {
      tree_.nodes_[parent.last].next = index;
    }
    parent.last = index;
    ++container.size;
    return index;
  }

  bool Number(double value) {
    tree_.nodes_[Add(JsonTree::Kind::Number)].number = value;
    return true;
  }
  bool Open(JsonTree::Kind kind) {
    // Add runs before the push, so the container is linked to its parent and not to itself.
    open_.push_back({Add(kind)});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  JsonTree& tree_;
  std::string& error_;
  std::vector<Container> open_;
  std::uint32_t key_ = 0;
  std::uint32_t keyLength_ = 0;
};

std::optional<JsonTree> JsonTree::Parse(std::string_view text, std::string& error) {
  // The offsets are 32-bit.
  if (text.size() >= kNone / 2) {
    error = "too large";
    return std::nullopt;
  }
  JsonTree tree;
  // Only estimates to save regrowth: 1200 bytes of text reserve 101 nodes and 600 bytes of
  // strings.
  tree.nodes_.reserve(text.size() / 12 + 1);
  tree.strings_.reserve(text.size() / 2);
  JsonTreeBuilder builder(tree, error);
  if (!nlohmann::json::sax_parse(text, &builder)) {
    if (error.empty()) error = "not JSON";
    return std::nullopt;
  }
  return tree;
}

// The root is the first value the parser reports, hence node 0. The Value points at this very tree
// object, so take it after the tree has reached its final place.
JsonTree::Value JsonTree::Root() const { return {this, 0}; }

std::string_view JsonTree::Value::String() const {
  const JsonTree::Node& node = At();
  if (node.kind != Kind::String) return {};
  return std::string_view(tree_->strings_).substr(node.text, node.textLength);
}

// Empty for the root and for array elements, whose key length stays 0.
std::string_view JsonTree::Value::Key() const {
  return std::string_view(tree_->strings_).substr(At().key, At().keyLength);
}

// A linear walk in file order. Anything but an object gives nullopt, so callers need not test the
// kind first.
std::optional<JsonTree::Value> JsonTree::Value::Find(std::string_view key) const {
  if (!IsObject()) return std::nullopt;
  for (Value member : *this) {
    if (member.Key() == key) return member;
  }
  return std::nullopt;
}

std::string JsonTree::Value::Dump(std::size_t maxBytes) const {
  std::string out;
  DumpInto(out, maxBytes);
  // DumpInto may overshoot by a whole string, so the cut is made here; the default of 60 gives at
  // most 63 bytes with the dots.
  if (out.size() > maxBytes) out = out.substr(0, maxBytes) + "...";
  return out;
}

namespace {

void Quote(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

}  // namespace

// Stops once past `maxBytes`, so a deep array never recurses far.
void JsonTree::Value::DumpInto(std::string& out, std::size_t maxBytes) const {
  if (out.size() > maxBytes) return;
  switch (GetKind()) {
    case Kind::Null:
      out += "null";
      return;
    case Kind::Bool:
      out += Bool() ? "true" : "false";
      return;
    case Kind::Number:
      out += text::FormatDouble(Number());
      return;
    case Kind::String:
      Quote(out, String());
      return;
    case Kind::Array:
    case Kind::Object:
      break;
  }
  out += IsArray() ? '[' : '{';
  bool first = true;
  for (Value item : *this) {
    if (!first) out += ',';
    first = false;
    if (IsObject()) {
      Quote(out, item.Key());
      out += ':';
    }
    item.DumpInto(out, maxBytes);
    // The closing bracket can be left out, as Dump cuts the text before this point anyway.
    if (out.size() > maxBytes) return;
  }
  out += IsArray() ? ']' : '}';
}

}  // namespace platform
