#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "src/app/LocalizerTemp.h"

/// The table of display texts by tag, loaded from the tag-format resource "Text/Eng/Menu".
///
/// One instance serves the process: the first one created registers itself in `I`, loads the
/// table and survives scene loads; a later one destroys its own object.
class theLocalizer : public engine::Component {
public:
    static constexpr const char* MENU_TEXT = "Text/Eng/Menu";

    /// The instance in charge; cleared when it is destroyed.
    static theLocalizer* I;
    /// Carried; nothing sets it.
    static bool Loaded;
    /// Which store the table uses (true: `m_dTags`, false: `m_hTags`).
    static bool m_bUseDictionary;

    std::vector<LocalizerTemp> m_tempList;
    std::unordered_map<std::string, std::string> m_dTags;
    std::unordered_map<std::string, std::string> m_hTags;
    bool m_build = false;

    VINTREL_FIELDS(theLocalizer, m_build)

    /// Creates the instance on a new object "theLocalizer" when there is none.
    static void Initialize();

    bool GetUseDictionary() const { return m_bUseDictionary; }
    void SetUseDictionary(bool value) { m_bUseDictionary = value; }

    /// Reads the root lines of a tag-format text resource: tag = line name, text = first argument.
    /// Stores them (or, with `collectOnly`, appends them to `m_tempList`). True when at least
    /// one line was read; false for a load failure or a file without lines.
    bool Add(const std::string& sFileName, bool collectOnly);
    /// Stores `sText` under `sTag` ("\n" written as backslash-n becomes a line break).
    void AddText(const std::string& sTag, std::string sText);
    /// The text for `sTag`; empty when the tag is not in the table.
    std::string GetText(const std::string& sTag) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::unordered_map<std::string, std::string>& ActiveStore();
    const std::unordered_map<std::string, std::string>& ActiveStore() const;
};
