#pragma once

#include <QScrollArea>

#include <functional>
#include <vector>

class QVBoxLayout;

namespace marlume {

class ShortcutStore;
class PreviewBox;
struct AppPreferences;

// The settings screen that takes the list's place in edit mode: the appearance and behaviour
// settings with a live preview, Reset Appearance, and the ways to Reset All Settings and to the
// privacy notice. It keeps no settings of its own: every control shows the store's current
// preferences and stages each change through the store, so the change shows in the panel at
// once and lasts only if the user saves.
class PreferencesView : public QScrollArea {
    Q_OBJECT
public:
    // requestReset asks for the Reset All Settings confirmation; requestPrivacy for the notice.
    PreferencesView(ShortcutStore& store, std::function<void()> requestReset,
                    std::function<void()> requestPrivacy, QWidget* parent = nullptr);
    ~PreferencesView() override;

    // Shows the store's current preferences in every control and the preview.
    void refresh();
    // The width offered to the screen, as last measured (620 until then).
    double availableWidth() const { return availableWidth_; }

protected:
    bool viewportEvent(QEvent* event) override;

private:
    void buildAppearance();
    void buildBehaviour();
    void buildPreview();
    void buildActions();
    void addSlider(const QString& label, const char* name, int positions,
                   std::function<QString(const AppPreferences&)> valueText,
                   std::function<int(const AppPreferences&)> position,
                   std::function<void(AppPreferences&, int)> setPosition);
    void addToggle(const QString& label, const char* name, std::function<bool(const AppPreferences&)> isOn,
                   std::function<void(AppPreferences&, bool)> setOn);
    // A toggle of something other than the preferences: isOn shows it, toggled stages a change.
    void addSwitch(const QString& label, const char* name, std::function<bool(const AppPreferences&)> isOn,
                   std::function<void(bool)> toggled);
    void addCaption(const QString& text);
    // Stages the current preferences with one change applied.
    void change(const std::function<void(AppPreferences&)>& edit);

    ShortcutStore& store_;
    std::function<void()> requestReset_;
    std::function<void()> requestPrivacy_;
    QWidget* content_;
    QVBoxLayout* column_;
    PreviewBox* preview_ = nullptr;
    // One per control: shows the preferences in it without announcing a change.
    std::vector<std::function<void(const AppPreferences&)>> showers_;
    double availableWidth_ = 620;
};

} // namespace marlume
