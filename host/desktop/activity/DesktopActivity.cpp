#include "host/desktop/activity/DesktopActivity.h"

#include <algorithm>
#include <array>
#include <cmath>  // std::isfinite for the note's clock
#include <utility>
#include <variant>

namespace desktop {

using bridge::HostArg;

// The host methods the bridge calls: name, method descriptor and what the
// stand-in does. Set-up calls are only logged; void methods answer 0.
class DesktopActivity::Methods {
  public:
    using Handler = std::int32_t (*)(DesktopActivity&, std::span<const HostArg>);
    struct Entry {
        std::string_view name;
        std::string_view signature;
        Handler handler;
    };

    static const std::array<Entry, 12>& table() {
        static const std::array<Entry, 12> entries = {{
            {"onGameCenterInit", "()V", &recordOnly},
            {"onAdmobInit", "(IIZ)V", &recordOnly},
            {"onADS_Init", "()V", &recordOnly},
            {"onAdmobVisibled", "(Z)V", &setBannerVisible},
            {"onCB_HasCache", "()I", &adsAvailable},
            {"onCB_Show", "()V", &showInterstitial},
            {"onCB_HasReward", "()I", &adsAvailable},
            {"onCB_ShowReward", "()V", &showReward},
            {"onCB_RewardStatus", "()I", &rewardStatus},
            {"onShowAchievement", "()V", &showAchievements},
            {"onReportAchievement", "(ILjava/lang/String;I)V", &reportAchievement},
            {"onCallOpenUrl", "(Ljava/lang/String;)V", &openUrl},
        }};
        return entries;
    }

  private:
    // The argument at `index` when it has the type T, else `fallback`.
    template <typename T>
    static T argAt(std::span<const HostArg> args, std::size_t index, T fallback) {
        if (index < args.size()) {
            if (const T* value = std::get_if<T>(&args[index])) {
                return *value;
            }
        }
        return fallback;
    }

    static std::int32_t recordOnly(DesktopActivity&, std::span<const HostArg>) { return 0; }

    static std::int32_t setBannerVisible(DesktopActivity& host, std::span<const HostArg> args) {
        host.bannerVisible_ = argAt(args, 0, false);
        return 0;
    }

    static std::int32_t adsAvailable(DesktopActivity& host, std::span<const HostArg>) {
        return host.options_.adsAvailable ? 1 : 0;
    }

    static std::int32_t showInterstitial(DesktopActivity& host, std::span<const HostArg>) {
        if (host.options_.adsAvailable) {
            host.overlay_.start(OverlayKind::Interstitial);
        }
        return 0;
    }

    static std::int32_t showReward(DesktopActivity& host, std::span<const HostArg>) {
        if (host.options_.adsAvailable) {
            host.overlay_.start(OverlayKind::Reward);
        }
        return 0;
    }

    // 1 once per rewarded video that ran to its end, else 0.
    static std::int32_t rewardStatus(DesktopActivity& host, std::span<const HostArg>) {
        if (host.rewardsToReport_ == 0) {
            return 0;
        }
        --host.rewardsToReport_;
        return 1;
    }

    static std::int32_t showAchievements(DesktopActivity& host, std::span<const HostArg>) {
        host.overlay_.start(OverlayKind::Achievements);
        return 0;
    }

    // Keeps the highest value reported for each identifier.
    static std::int32_t reportAchievement(DesktopActivity& host, std::span<const HostArg> args) {
        const std::int32_t value = argAt<std::int32_t>(args, 0, 0);
        const std::string id = argAt<std::string>(args, 1, std::string());
        const auto [it, inserted] = host.achievements_.try_emplace(id, value);
        if (!inserted) {
            it->second = std::max(it->second, value);
        }
        return 0;
    }

    static std::int32_t openUrl(DesktopActivity& host, std::span<const HostArg> args) {
        host.openUrl(argAt<std::string>(args, 0, std::string()));
        return 0;
    }
};

DesktopActivity::DesktopActivity(DesktopActivityOptions options) : options_(std::move(options)) {}

DesktopActivity::~DesktopActivity() = default;

bool DesktopActivity::isHostMethod(std::string_view name) {
    const auto& table = Methods::table();
    return std::any_of(table.begin(), table.end(),
                       [name](const Methods::Entry& entry) { return entry.name == name; });
}

std::optional<bridge::HostMethod> DesktopActivity::findStaticMethod(std::string_view classPath,
                                                                    std::string_view name,
                                                                    std::string_view signature) {
    if (classPath != options_.classPath || options_.missingMethods.contains(name)) {
        return std::nullopt;
    }
    const auto& table = Methods::table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name && table[i].signature == signature) {
            return bridge::HostMethod{static_cast<std::uint32_t>(i)};
        }
    }
    return std::nullopt;
}

bool DesktopActivity::callStaticVoidMethod(bridge::HostMethod method,
                                           std::span<const HostArg> args) {
    call(method, args);
    return true;
}

std::optional<std::int32_t> DesktopActivity::callStaticIntMethod(bridge::HostMethod method,
                                                                 std::span<const HostArg> args) {
    return call(method, args);
}

std::int32_t DesktopActivity::call(bridge::HostMethod method, std::span<const HostArg> args) {
    const auto& table = Methods::table();
    if (method.id >= table.size()) {
        return 0;
    }
    const Methods::Entry& entry = table[method.id];
    calls_.record(entry.name, entry.signature, args);
    return entry.handler(*this, args);
}

bool DesktopActivity::handleTap() {
    if (!overlay_.active()) {
        return false;
    }
    overlay_.tap();
    return true;
}

void DesktopActivity::update(double seconds) {
    if (overlay_.update(seconds)) {
        ++rewardsToReport_;
    }
    if (std::isfinite(seconds) && seconds > 0.0 && linkNoteLeft_ > 0.0) {
        linkNoteLeft_ -= seconds;
    }
}

void DesktopActivity::completeReward() {
    overlay_.finishReward();
    ++rewardsToReport_;
}

OverlayView DesktopActivity::overlayView() const {
    OverlayView view;
    view.kind = overlay_.kind();
    view.rewardSecondsLeft = overlay_.rewardSecondsLeft();
    if (view.kind == OverlayKind::Achievements) {
        view.achievements.assign(achievements_.begin(), achievements_.end());
    }
    if (linkNoteLeft_ > 0.0) {
        view.linkNote = linkNote_;
        view.linkOpened = linkOpened_;
    }
    return view;
}

// The URL is kept as it came, printed and shown, and handed to the opener if
// there is one: nothing is ever run with it. Control characters are shown as
// '?' so they cannot drive the terminal.
void DesktopActivity::openUrl(const std::string& url) {
    openedUrls_.push_back(url);
    if (options_.urlOpener) {
        options_.urlOpener(url);
    }
    std::string shown = url;
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, '?');
    linkNote_ = shown;
    linkOpened_ = options_.opensUrl && options_.opensUrl(url);
    linkNoteLeft_ = kLinkNoteSeconds;
    if (options_.urlLog != nullptr) {
        *options_.urlLog << "host: open URL " << shown << std::endl;
    }
}

}  // namespace desktop
