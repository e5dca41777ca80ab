#pragma once
// The coloring pages the app ships: one record per page of the data folder (its base path
// "pages/<name>" and its content version) and the blank sheet. A page's work is saved under
// its version: raising a version gives that page a fresh start and leaves the old work on
// disk. Each call makes new records, owned by the scene that asks.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tintwork/canvas/configs/page_config_so.h"

struct PageRecord {
    std::string name;
    int version = 1;
};

class PageContent {
  public:
    // In the order the page picker shows them.
    static const std::vector<PageRecord>& Pages();
    static constexpr std::string_view kStartPage = "unicorn";
    static constexpr std::string_view kBlankPageName = "blank";

    // "castle, garden, ..." for messages.
    static std::string PageNames();
    static bool IsPage(std::string_view name);

    // A new record of the named page (a full page: outline, regions, icon, start image), or
    // the blank sheet for kBlankPageName; null for an unknown name.
    static std::shared_ptr<Tintwork::Canvas::Configs::IPageConfig> MakeRecord(
        std::string_view name);
};
