#include "screens/DailyPlay.h"

#include <algorithm>  // std::max
#include <ctime>      // localtime_r: the player's calendar date
#include <optional>

#include "engine/core/Director.h"
#include "puzzle/daily/CalendarDay.h"
#include "puzzle/daily/DailyProgress.h"
#include "services/DailyRecordFile.h"

namespace daily_play {

namespace {

Session g_session;
std::optional<DailyRecordFile> g_file;
daily::DailyRecord g_record;

}  // namespace

Session& Current() {
    return g_session;
}

int Today() {
    const std::time_t now = static_cast<std::time_t>(engine::Director::instance().nowSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    return daily::DayNumber({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

void LoadRecord() {
    g_file.emplace();
    g_record = g_file->Load();
}

const daily::DailyRecord& Record() {
    if (!g_file) {
        LoadRecord();
    }
    return g_record;
}

int RecordSolve() {
    Record();
    const std::int64_t taken = engine::Director::instance().nowSeconds() - g_session.openedAt;
    const int seconds = static_cast<int>(std::max<std::int64_t>(taken, 1));
    const auto index = static_cast<std::size_t>(g_session.difficulty);
    daily::RecordSolve(g_record.progress[index], g_session.day, seconds);
    g_file->Save(g_record);
    return seconds;
}

void Forget() {
    g_session = Session{};
    g_file.reset();
    g_record = daily::DailyRecord{};
}

}  // namespace daily_play
