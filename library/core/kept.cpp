#include "core/kept.hpp"

#include <cstdlib>
#include <cstring>

#include "core/stop.hpp"

namespace corvane {

namespace {
KeptBase* g_kept_list = nullptr;  // every kept object, latest constructed first
}  // namespace

int kept_detail::g_kept_on = -1;
WarningRecord* kept_detail::g_open_record = nullptr;

bool kept_detail::read_kept_switch()
{
    if (g_kept_on < 0) {
        // "1" switches kept results off; any other value, empty or "0" included, leaves them on.
        const char* off = std::getenv("CORVANE_NO_KEPT_RESULTS");
        g_kept_on = off && std::strcmp(off, "1") == 0 ? 0 : 1;
    }
    return g_kept_on == 1;
}

void set_kept_results(bool on)
{
    kept_detail::g_kept_on = on ? 1 : 0;
    forget_all_kept();
}

void forget_all_kept()
{
    for (KeptBase* k = g_kept_list; k; k = k->next_) k->forget();
}

KeptBase::KeptBase(const char* name) : name_(name), next_(g_kept_list) { g_kept_list = this; }

KeptBase::~KeptBase()
{
    KeptBase** link = &g_kept_list;
    while (*link && *link != this) link = &(*link)->next_;
    if (*link) *link = next_;
}

void record_warning(std::string_view line)
{
    for (WarningRecord* r = kept_detail::g_open_record; r; r = r->outer_) r->lines.emplace_back(line);
}

void replay_warnings(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) warn(line);
}

}  // namespace corvane
