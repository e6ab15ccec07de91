#pragma once
// A dictionary that iterates in insertion order, for world data and catalogue rows whose order is
// part of what the game shows. Lookups are O(1) on average; Remove keeps the others in order and is
// O(1) too. Entries never move once added, so pointers and references to them stay valid until
// their own entry is removed (or the map is cleared or assigned).
//
// Iteration yields std::pair<const K, V>, like the standard maps. Maps keyed by std::string are
// looked up by std::string_view without building a string.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;

 private:
  using Entries = std::list<value_type>;
  static constexpr bool kStringKey = std::is_same_v<K, std::string>;

 public:
  using iterator = typename Entries::iterator;
  using const_iterator = typename Entries::const_iterator;
  // What lookups take: a view for string keys, the key itself otherwise.
  using LookupKey = std::conditional_t<kStringKey, std::string_view, const K&>;

  OrderedMap() = default;
  OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
  OrderedMap(OrderedMap&& other) noexcept
      : entries_(std::move(other.entries_)), index_(std::move(other.index_)) {
    other.clear();
  }
  OrderedMap& operator=(const OrderedMap& other) {
    // The entries' keys are const, so a list cannot be assigned over: build a copy and take it.
    if (this != &other) *this = OrderedMap(other);
    return *this;
  }
  OrderedMap& operator=(OrderedMap&& other) noexcept {
    if (this != &other) {
      entries_ = std::move(other.entries_);
      index_ = std::move(other.index_);
      other.clear();
    }
    return *this;
  }
  ~OrderedMap() = default;

  // False, and nothing changes, when the key is already there.
  bool Add(K key, V value) {
    if (index_.find(LookupKey(key)) != index_.end()) return false;
    Append(std::move(key), std::move(value));
    return true;
  }

  // A new key goes to the end; an existing one keeps its place.
  void Set(K key, V value) {
    if (V* existing = Find(LookupKey(key))) {
      *existing = std::move(value);
      return;
    }
    Append(std::move(key), std::move(value));
  }

  V* Find(LookupKey key) {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  const V* Find(LookupKey key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &found->second->second;
  }
  bool Contains(LookupKey key) const { return index_.find(key) != index_.end(); }

  // Adds a default value at the end when the key is missing.
  V& operator[](const K& key) {
    if (V* existing = Find(LookupKey(key))) return *existing;
    return Append(key, V{});
  }

  // The others keep their order.
  bool Remove(LookupKey key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return false;
    const iterator entry = found->second;
    index_.erase(found);
    entries_.erase(entry);
    return true;
  }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  const_iterator cbegin() const { return entries_.cbegin(); }
  const_iterator cend() const { return entries_.cend(); }

  std::vector<K> Keys() const {
    std::vector<K> keys;
    keys.reserve(entries_.size());
    for (const value_type& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

 private:
  // The index points at the key inside its entry, so every key is stored once.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const K* key) const { return (*this)(LookupKey(*key)); }
    std::size_t operator()(LookupKey key) const {
      if constexpr (kStringKey) {
        return std::hash<std::string_view>{}(key);
      } else {
        return std::hash<K>{}(key);
      }
    }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const K* a, const K* b) const { return *a == *b; }
    bool operator()(const K* a, LookupKey b) const { return LookupKey(*a) == b; }
    bool operator()(LookupKey a, const K* b) const { return a == LookupKey(*b); }
  };

  V& Append(K key, V value) {
    value_type& entry = entries_.emplace_back(std::move(key), std::move(value));
    index_.emplace(&entry.first, std::prev(entries_.end()));
    return entry.second;
  }

  void Reindex() {
    index_.clear();
    index_.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(&it->first, it);
  }

  Entries entries_;
  std::unordered_map<const K*, iterator, Hash, Equal> index_;
};

}  // namespace platform
