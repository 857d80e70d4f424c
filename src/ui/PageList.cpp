#include "src/ui/PageList.h"

#include <algorithm>
#include <typeinfo>

#include "src/ui/UIPage.h"

UIPage* PageList::FindByType(const List& list, std::type_index type) {
    for (const auto& page : list)
        if (page && std::type_index(typeid(*page.Get())) == type) return page.Get();
    return nullptr;
}

bool PageList::Contains(const List& list, const UIPage* page) {
    return std::any_of(list.begin(), list.end(), [page](const engine::Ref<UIPage>& p) { return p.Get() == page; });
}

void PageList::Remove(List& list, const UIPage* page) {
    std::erase_if(list, [page](const engine::Ref<UIPage>& p) { return p.Get() == page; });
}

void PageList::DropDestroyed(List& list) {
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i]) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

void PageList::SortBySortingOrder(List& list) {
    std::sort(list.begin(), list.end(), [](const engine::Ref<UIPage>& a, const engine::Ref<UIPage>& b) {
        return UIPage::SortingOrderSort(a.Get(), b.Get()) < 0;
    });
}

void PageList::ApplyModalRule(const List& activeTopFirst) {
    bool below_modal = false;
    for (const auto& ref : activeTopFirst) {
        UIPage* page = ref.Get();
        if (!page) continue;
        if (below_modal) {
            page->DisableRaycaster();
            continue;
        }
        page->EnableRaycaster();
        below_modal = page->IsModalUI();
    }
}

void PageList::OnEnabled(List& active, UIPage& page, engine::Ref<UIPage>& last) {
    if (!Contains(active, &page)) active.emplace_back(&page);
    SortBySortingOrder(active);
    if (!active.empty()) last = active.front();
    ApplyModalRule(active);
}

void PageList::OnDisabled(List& active, UIPage& page, engine::Ref<UIPage>& last) {
    Remove(active, &page);
    if (!active.empty()) last = active.front();
    ApplyModalRule(active);
}
