// What the drawn controls keep instead of making again on every paint: a
// bounded store of things slow to make and often asked for again (a button's
// look, a caption's layout), and the start of drawing a control's look once
// into an image.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

class QPainter;

namespace ui {

// At most `capacity` values by key; when full, the one asked for least
// recently goes first.
template <class Key, class Value, class Hash = std::hash<Key>> class KeptCache {
public:
    explicit KeptCache(std::size_t capacity) : capacity_(capacity) {}

    // The value kept under `key`, made by `make()` when it is not kept.
    template <class Make> const Value& get(const Key& key, Make make)
    {
        if (auto it = kept_.find(key); it != kept_.end()) {
            ages_.splice(ages_.end(), ages_, it->second.age);
            return it->second.value;
        }
        if (!kept_.empty() && kept_.size() >= capacity_) {
            kept_.erase(ages_.front());
            ages_.pop_front();
        }
        Value value = make();
        const auto age = ages_.insert(ages_.end(), key);
        return kept_.emplace(key, Entry{std::move(value), age}).first->second.value;
    }

    std::size_t size() const { return kept_.size(); }

private:
    struct Entry {
        Value value;
        typename std::list<Key>::iterator age;
    };
    std::size_t capacity_;
    std::unordered_map<Key, Entry, Hash> kept_;
    std::list<Key> ages_; // the least recently asked for first
};

// A transparent image of the widget's size at its scale, for its look.
QImage BlankLook(const QWidget& w);

// Gives `p`, opened on a look of `w`, what a painter opened on the widget
// itself starts with: direction, pen, background and font.
void StartLikeWidget(QPainter& p, const QWidget& w);

} // namespace ui
