/*
 * Holds the fixed list of pages and answers by walking through it: names for messages, a
 * membership test, a new record. The blank sheet is not in that list, so the three functions that
 * deal in names treat it apart.
 */
#include "app/page_content.h"

using Tintwork::Canvas::Configs::BlankPageConfigSO;
using Tintwork::Canvas::Configs::FullPageConfigSO;

const std::vector<PageRecord>& PageContent::Pages() {
    // Built on the first call and kept, so the reference handed out stays valid.
    static const std::vector<PageRecord> pages = {
        {"unicorn", 1}, {"castle", 1}, {"garden", 1},     {"pets", 1},
        {"rainbow", 1}, {"space", 1},  {"underwater", 1}, {"zimmi_cloud", 1},
    };
    return pages;
}

std::string PageContent::PageNames() {
    std::string names;
    for (const PageRecord& p : Pages()) names += (names.empty() ? "" : ", ") + p.name;
    return names + ", " + std::string(kBlankPageName);
}

bool PageContent::IsPage(std::string_view name) {
    if (name == kBlankPageName) return true;
    for (const PageRecord& p : Pages())
        if (p.name == name) return true;
    return false;
}

std::shared_ptr<Tintwork::Canvas::Configs::IPageConfig> PageContent::MakeRecord(
    std::string_view name) {
    if (name == kBlankPageName)
        return std::make_shared<BlankPageConfigSO>(std::string(kBlankPageName));
    for (const PageRecord& p : Pages())
        if (p.name == name)
            return std::make_shared<FullPageConfigSO>(p.name, "pages/" + p.name, p.version);
    return nullptr;
}
