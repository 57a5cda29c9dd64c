// Tells a face that the channel table changed, whoever changed it: the
// registry signals an event on any change to the table's key or below it.
#pragma once

class ChannelTableWatch {
public:
    ChannelTableWatch();
    ~ChannelTableWatch();
    ChannelTableWatch(const ChannelTableWatch&) = delete;
    ChannelTableWatch& operator=(const ChannelTableWatch&) = delete;

    // False when the table cannot be watched (the face then refreshes only after its own actions).
    bool Watching() const { return event_ != nullptr; }
    // True once after each change (several changes may come as one); never waits.
    bool TakeChange();

private:
    bool Arm();
    void* key_ = nullptr;
    void* event_ = nullptr;
};
