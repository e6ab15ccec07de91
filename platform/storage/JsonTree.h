#pragma once
// A JSON document read in one pass into one flat list of nodes (strings in one buffer), for files
// that are read once and walked once, like prefabs. Much cheaper to build and drop than a tree of
// separately allocated values, and it keeps object keys in file order. Never throws.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class JsonTree {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
  class Value;

  // nullopt when the text is not JSON; `error` then says why and where ("... at line 3, column 7: ...").
  static std::optional<JsonTree> Parse(std::string_view text, std::string& error);

  Value Root() const;

 private:
  friend class JsonTreeBuilder;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::uint32_t text = 0;  // string value, in strings_
    std::uint32_t textLength = 0;
    std::uint32_t key = 0;  // as a member of an object
    std::uint32_t keyLength = 0;
    std::uint32_t size = 0;  // children
    std::uint32_t first = kNone;
    std::uint32_t next = kNone;
  };

  std::vector<Node> nodes_;
  std::string strings_;
};

// One value of a tree, which must outlive it.
class JsonTree::Value {
 public:
  Kind GetKind() const { return At().kind; }
  bool IsNull() const { return GetKind() == Kind::Null; }
  bool IsBool() const { return GetKind() == Kind::Bool; }
  bool IsNumber() const { return GetKind() == Kind::Number; }
  bool IsString() const { return GetKind() == Kind::String; }
  bool IsArray() const { return GetKind() == Kind::Array; }
  bool IsObject() const { return GetKind() == Kind::Object; }

  bool Bool() const { return At().boolean; }
  double Number() const { return At().number; }
  // Empty unless a string.
  std::string_view String() const;
  // The member's name, for a member of an object.
  std::string_view Key() const;
  // Members of an object, elements of an array.
  std::size_t Size() const { return At().size; }
  // The first member of that name.
  std::optional<Value> Find(std::string_view key) const;
  // Compact JSON, cut with "..." beyond `maxBytes`.
  std::string Dump(std::size_t maxBytes = 60) const;

  class Iterator {
   public:
    Value operator*() const { return {tree_, index_}; }
    Iterator& operator++() {
      index_ = tree_->nodes_[index_].next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return index_ != other.index_; }

   private:
    friend class Value;
    Iterator(const JsonTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
    const JsonTree* tree_;
    std::uint32_t index_;
  };
  Iterator begin() const { return {tree_, At().first}; }
  Iterator end() const { return {tree_, kNone}; }

 private:
  friend class JsonTree;
  Value(const JsonTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}
  const JsonTree::Node& At() const { return tree_->nodes_[index_]; }
  void DumpInto(std::string& out, std::size_t maxBytes) const;

  const JsonTree* tree_;
  std::uint32_t index_;
};

}  // namespace platform
