#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"

class UIPage;

/// The list operations the two page handlers share.
class PageList {
public:
    using List = std::vector<engine::Ref<UIPage>>;

    PageList() = delete;

    /// First page whose exact class is `type`, or nullptr.
    static UIPage* FindByType(const List& list, std::type_index type);
    static bool Contains(const List& list, const UIPage* page);
    static void Remove(List& list, const UIPage* page);
    /// Removes destroyed pages, from the last element to the first.
    static void DropDestroyed(List& list);
    /// Highest sorting order first.
    static void SortBySortingOrder(List& list);
    /// From the top down, pages take touches down to and including the first modal page; the
    /// pages below it do not.
    static void ApplyModalRule(const List& activeTopFirst);
    /// A page was enabled or disabled: keeps the enabled list in drawing order, notes its top
    /// page as the last menu and applies the modal rule again.
    static void OnEnabled(List& active, UIPage& page, engine::Ref<UIPage>& last);
    static void OnDisabled(List& active, UIPage& page, engine::Ref<UIPage>& last);
};
