#include "core/kept.hpp"

#include <cstdlib>

#include "core/stop.hpp"

namespace corvane {

namespace {
KeptBase* g_kept_list = nullptr;  // every kept object, latest constructed first
WarningRecord* g_open_record = nullptr;  // innermost open warning record
}  // namespace

int kept_detail::g_kept_on = -1;

bool kept_detail::read_kept_switch()
{
    if (g_kept_on < 0) g_kept_on = std::getenv("CORVANE_NO_KEPT_RESULTS") ? 0 : 1;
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

WarningRecord::WarningRecord() : outer_(g_open_record) { g_open_record = this; }

WarningRecord::~WarningRecord() { g_open_record = outer_; }

void record_warning(std::string_view line)
{
    for (WarningRecord* r = g_open_record; r; r = r->outer_) r->lines.emplace_back(line);
}

void replay_warnings(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) warn(line);
}

}  // namespace corvane
