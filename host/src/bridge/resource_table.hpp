#pragma once
// Host-held objects the page refers to by a numeric resource id (an update found by a check,
// downloaded bytes). The number held at once is capped, so a page cannot make the host keep
// objects without end. Safe to use from several threads.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace talvera::bridge {

using ResourceId = std::uint32_t;

class ResourceTable {
 public:
  static constexpr std::size_t kDefaultCapacity = 64;

  explicit ResourceTable(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}

  std::size_t capacity() const { return capacity_; }

  // The new object's id; nothing when the table is full.
  template <class T>
  std::optional<ResourceId> add(std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
    if (objects_.size() >= capacity_) return std::nullopt;
    // Ids are never 0 and never one in use, even after the counter wraps.
    while (nextId_ == 0 || objects_.contains(nextId_)) ++nextId_;
    const ResourceId rid = nextId_++;
    objects_.emplace(rid, Entry{std::move(object), &typeTag<T>});
    return rid;
  }

  // The object under rid when it exists and holds a T; nothing otherwise.
  template <class T>
  std::shared_ptr<T> get(ResourceId rid) const {
    std::lock_guard lock(mutex_);
    const auto it = objects_.find(rid);
    if (it == objects_.end() || it->second.tag != &typeTag<T>) return nullptr;
    return std::static_pointer_cast<T>(it->second.object);
  }

  // Releases rid; false when no such object was held.
  bool close(ResourceId rid) {
    std::lock_guard lock(mutex_);
    return objects_.erase(rid) == 1;
  }

 private:
  template <class T>
  static constexpr char typeTag = 0;

  struct Entry {
    std::shared_ptr<void> object;
    const char* tag;
  };

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::map<ResourceId, Entry> objects_;
  ResourceId nextId_ = 1;
};

}  // namespace talvera::bridge
