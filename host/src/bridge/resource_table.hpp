#pragma once
// Host-held objects the page refers to by a numeric resource id (an update found by a check,
// downloaded bytes). Safe to use from several threads.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace talvera::bridge {

using ResourceId = std::uint32_t;

class ResourceTable {
 public:
  template <class T>
  ResourceId add(std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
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

  mutable std::mutex mutex_;
  std::map<ResourceId, Entry> objects_;
  ResourceId nextId_ = 1;
};

}  // namespace talvera::bridge
