#pragma once
// Brushes as data files: JSON documents (assets/brushes/*.json, copied into the data folder's
// "brushes") naming a brush's filter nodes, their fields and their links. The format is
// described in assets/brushes/README.md. A file that cannot be used is refused with one
// error line naming the file and the problem, and that brush is left out.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tintwork/tools/brush.h"

namespace Tintwork::Tools {

class BrushLoader {
  public:
    // The least fixed spacing a file may give (canvas pixels between two stamps).
    static constexpr float kMinSpacing = 0.5f;
    // A brush from a JSON text; empty (and `problem` set) when the text is refused. `file`
    // names the source in messages only.
    static std::shared_ptr<Brush> Parse(const std::string& text, std::string& problem);
    // Parses and logs "Brushes: <file>: <problem>" on refusal.
    static std::shared_ptr<Brush> LoadFile(const std::filesystem::path& file);
    // Every "*.json" of a folder, by brush name, in name order; refused files are left out.
    static std::map<std::string, std::shared_ptr<Brush>> LoadFolder(
        const std::filesystem::path& folder);
};

}  // namespace Tintwork::Tools
