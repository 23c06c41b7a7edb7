#pragma once
// "plugin:fiche|nommer" {nom}: before it prints its sheet, the page names the file the print dialog
// is to propose ("fiche-<reference>-<date>"); the window's print handler takes the name once. The
// page's text is only taken as a plain name (see sheet_file_name.hpp).
#include <memory>
#include <mutex>
#include <string>

#include "bridge/service.hpp"

namespace talvera::app {

// The name of the next printed sheet, written by the bridge's calls and read by the window.
class SheetName {
 public:
  void set(std::string name);
  // The name set last, then "fiche" again until the next one.
  std::string take();

 private:
  std::mutex mutex_;
  std::string name_;
};

class SheetNameService final : public bridge::Service {
 public:
  explicit SheetNameService(std::shared_ptr<SheetName> name) : name_(std::move(name)) {}
  Result<bridge::Json> call(std::string_view operation, bridge::CallContext& context) override;

 private:
  std::shared_ptr<SheetName> name_;
};

}  // namespace talvera::app
