#pragma once
#include <typeinfo>

namespace GEngine {

class CView;

// The screens and dialogs that have a fixed view id, and the one rule by which
// they are made. Each screen folder registers its constructors by view id in its
// registration file (mainFrame/MainFrameScreens.cpp); the client runs every
// folder's registration when it starts (installClientScreens). A screen that is
// not registered is refused: asked for, it is logged and null.
//
// The creation rule: the view with that id under the parent (the UI manager's
// content view unless another is named) is returned as it is; otherwise the
// screen is constructed, prepared as its kind says, given its id and attached.
// Dialogs that a screen makes itself under its own parent use the rule through
// findOrMake; a view without an id (CMessDialog, new on every opening) does not.
//
// Used under the game lock only (frame thread and reply handlers).
class ScreenRegistry {
public:
    // How the rule prepares what it made.
    enum class Kind {
        Root,        // init() (a QvFrame), marked added, attached visible
        Main,        // touches pass through its empty parts; marked added, attached
        Pushed,      // only made: the first push attaches it (so a caller makes
                     // and pushes in one go, or deletes what it made)
        PushedMain,  // Pushed, and touches pass through its empty parts
        Hidden,      // attached hidden (its own show makes it visible)
        Added,       // attached as made
    };
    using Maker = CView* (*)();
    // The registered type within a view; null when the view is of another kind.
    using Caster = void* (*)(CView*);
    // Where a screen lives when not under the content view: null when that parent
    // does not exist now (the screen is then not made).
    using ParentFinder = CView* (*)();

    // Registers T for viewId; a later registration of the id replaces it.
    template <class T>
    static void add(int viewId, Kind kind, ParentFinder parent = nullptr) {
        addEntry(viewId, kind, parent, &make<T>, &castTo<T>, typeid(T*));
    }
    static void remove(int viewId);
    static bool has(int viewId);

    // The registered screen of viewId, found again or made by the rule; null when
    // nobody registered it (logged with name), when its parent is missing, or when
    // another kind of view holds the id (logged).
    static CView* obtain(int viewId, const char* name = nullptr);
    template <class T>
    static T* obtain(int viewId, const char* name = nullptr) {
        return dynamic_cast<T*>(obtain(viewId, name));
    }
    // The same for a caller that only declares T (NavigateAction's factories): the
    // registration must be of T itself.
    template <class T>
    static T* obtainAs(int viewId, const char* name) {
        return static_cast<T*>(obtainTyped(viewId, name, typeid(T*)));
    }

    // The creation rule for a view of T that is not registered: a dialog a screen
    // makes under its own parent (null: the content view).
    template <class T>
    static T* findOrMake(int viewId, Kind kind, CView* parent = nullptr) {
        return dynamic_cast<T*>(findOrMake(viewId, kind, parent, &make<T>, &castTo<T>));
    }

    // The refusal of a screen that is not part of this build: logs which; false.
    static bool refuse(const char* screen, int viewId);

    // The rule itself: the view with that id under parent (null: the content
    // view) when caster takes it, else a new one from maker; null when another
    // kind of view holds the id (logged) or there is no content view.
    static CView* findOrMake(int viewId, Kind kind, CView* parent, Maker maker, Caster caster);

private:
    template <class T>
    static CView* make() {
        return new T();
    }
    template <class T>
    static void* castTo(CView* view) {
        return dynamic_cast<T*>(view);
    }

    static void addEntry(int viewId, Kind kind, ParentFinder parent, Maker maker, Caster caster,
                         const std::type_info& type);
    static void* obtainTyped(int viewId, const char* name, const std::type_info& type);
};

} // namespace GEngine
