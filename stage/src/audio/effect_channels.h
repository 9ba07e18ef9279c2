#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

namespace stage {

// Which effect id each mixer channel plays. Ids start at 1 and are never reused; an id
// whose channel has since been given to another effect no longer owns it, so stopping
// it cannot cut off the newer sound.
class EffectChannels {
public:
    // A new id for an effect that started on `channel` (negative: it could not start).
    unsigned started(int channel) {
        const unsigned id = ++lastId_;
        if (channel < 0) return id;
        const auto index = static_cast<std::size_t>(channel);
        if (owner_.size() <= index) owner_.resize(index + 1, 0);
        if (owner_[index] != 0) channelOf_.erase(owner_[index]);
        owner_[index] = id;
        channelOf_[id] = channel;
        return id;
    }
    // The channel `id` still owns, if any; forgets it, as a stopped id stays stopped.
    std::optional<int> release(unsigned id) {
        auto it = channelOf_.find(id);
        if (it == channelOf_.end()) return std::nullopt;
        const int channel = it->second;
        channelOf_.erase(it);
        owner_[static_cast<std::size_t>(channel)] = 0;
        return channel;
    }

private:
    unsigned lastId_ = 0;
    std::vector<unsigned> owner_;                  // by channel; 0 for none
    std::unordered_map<unsigned, int> channelOf_;  // only ids that still own a channel
};

}  // namespace stage
