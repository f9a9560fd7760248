#include "accessible_name.h"

#include "accessibility_library.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr UINT_PTR subclassId = 1;

// UI Automation's live-setting property and its "polite" value, which Windows 8 and later read;
// the headers for Windows 7 do not have them.
const GUID liveSettingProperty{0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG politeLiveSetting = 1;

// What the control says of itself beyond the system's standard object.
struct AccessibleFacts {
    std::wstring name;
    bool hasName = false;
    LONG role = 0; // 0: the standard role
    std::function<std::wstring()> describe;
    bool liveRegion = false;
    // Whether a client has asked, and so the annotations are set.
    bool annotated = false;

    // Whether a client's question needs an object of ours, rather than the system's own: every
    // answer of ours is marshalled to the client, which costs a few milliseconds, and under Wine
    // about a kilobyte that is never given back. A live region alone says it is one through its
    // annotation only.
    [[nodiscard]] bool changesTheStandardAnswer() const { return hasName || role != 0 || describe; }
};

// The standard accessible object of a window with the facts for the window itself; every other
// question goes to the standard object.
class ControlAccessible final : public IAccessible {
public:
    ControlAccessible(IAccessible* standard, std::shared_ptr<const AccessibleFacts> facts)
        : standard_(standard)
        , facts_(std::move(facts))
    {
    }

    ControlAccessible(const ControlAccessible&) = delete;
    ControlAccessible& operator=(const ControlAccessible&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch)
            || IsEqualIID(id, IID_IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        // Other interfaces of the standard object (such as IEnumVARIANT) answer for themselves.
        return standard_->QueryInterface(id, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            standard_->Release();
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return standard_->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return standard_->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override
    {
        return standard_->GetIDsOfNames(id, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                     DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override
    {
        return standard_->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (isSelf(child) && facts_->hasName) {
            return answer(facts_->name, name);
        }
        return standard_->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return standard_->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        return standard_->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return standard_->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* text) override
    {
        if (isSelf(child) && facts_->describe) {
            return answer(facts_->describe(), text);
        }
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (isSelf(child) && facts_->role != 0) {
            if (role == nullptr) {
                return E_POINTER;
            }
            role->vt = VT_I4;
            role->lVal = facts_->role;
            return S_OK;
        }
        return standard_->get_accRole(child, role);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return standard_->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return standard_->get_accFocus(child); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override
    {
        return standard_->get_accSelection(children);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return standard_->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                          VARIANT child) override
    {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return standard_->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return standard_->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return standard_->put_accValue(child, value);
    }

private:
    ~ControlAccessible() = default;

    static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    static HRESULT answer(const std::wstring& text, BSTR* out)
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        *out = accessibilityLibrary()->sysAllocString(text.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* standard_;
    // Shared with the control: a client may keep the object after the control is gone, and the
    // control's end takes away the description, which lives in the window.
    std::shared_ptr<const AccessibleFacts> facts_;
    LONG references_ = 1;
};

// The facts as dynamic annotations, or none (facts null). Not every system implements
// annotations; the answer to WM_GETOBJECT holds either way.
void annotate(const AccessibilityLibrary& functions, HWND control, const AccessibleFacts* facts)
{
    IAccPropServices* services = nullptr;
    if (FAILED(functions.coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return;
    }
    const auto object = static_cast<DWORD>(OBJID_CLIENT);
    if (facts == nullptr) {
        MSAAPROPID all[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE, PROPID_ACC_DESCRIPTION, liveSettingProperty};
        services->ClearHwndProps(control, object, CHILDID_SELF, all, 4);
        services->Release();
        return;
    }
    if (facts->hasName) {
        services->SetHwndPropStr(control, object, CHILDID_SELF, PROPID_ACC_NAME, facts->name.c_str());
    }
    if (facts->role != 0) {
        VARIANT role{};
        role.vt = VT_I4;
        role.lVal = facts->role;
        services->SetHwndProp(control, object, CHILDID_SELF, PROPID_ACC_ROLE, role);
    }
    if (facts->describe) {
        services->SetHwndPropStr(control, object, CHILDID_SELF, PROPID_ACC_DESCRIPTION,
                                 facts->describe().c_str());
    }
    if (facts->liveRegion) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = politeLiveSetting;
        services->SetHwndProp(control, object, CHILDID_SELF, liveSettingProperty, polite);
    }
    services->Release();
}

// The controls given facts, found here rather than through their subclass data: under Wine that
// look-up is a call to its server, which every control would pay for at start-up.
std::vector<std::pair<HWND, AccessibleFacts*>>& controlsWithFacts()
{
    static std::vector<std::pair<HWND, AccessibleFacts*>> controls;
    return controls;
}

LRESULT CALLBACK answerWithFacts(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                 DWORD_PTR data)
{
    auto& shared = *reinterpret_cast<std::shared_ptr<AccessibleFacts>*>(data);
    AccessibleFacts& facts = *shared;
    if (message == WM_GETOBJECT) {
        if (const AccessibilityLibrary* functions = accessibilityLibrary()) {
            // UI Automation asks with its own object id before its proxies read the facts; the
            // annotations are made then, before any client has read the standard ones.
            if (!facts.annotated) {
                facts.annotated = true;
                annotate(*functions, control, &facts);
            }
            IAccessible* standard = nullptr;
            if (static_cast<LONG>(lParam) == OBJID_CLIENT && facts.changesTheStandardAnswer()
                && SUCCEEDED(functions->createStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                                  reinterpret_cast<void**>(&standard)))) {
                auto* answer = new ControlAccessible(standard, shared);
                const LRESULT result = functions->lresultFromObject(IID_IAccessible, wParam, answer);
                answer->Release();
                return result;
            }
        }
    }
    if (message == WM_NCDESTROY) {
        if (facts.annotated) {
            annotate(*accessibilityLibrary(), control, nullptr);
        }
        facts.describe = nullptr;
        std::erase_if(controlsWithFacts(), [control](const auto& known) { return known.first == control; });
        RemoveWindowSubclass(control, &answerWithFacts, subclassId);
        delete &shared;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

// The control's facts, made on the first call for it; null if the control cannot be subclassed.
AccessibleFacts* factsOf(HWND control)
{
    for (const auto& [known, facts] : controlsWithFacts()) {
        if (known == control) {
            return facts;
        }
    }
    auto* shared = new std::shared_ptr<AccessibleFacts>(std::make_shared<AccessibleFacts>());
    if (!SetWindowSubclass(control, &answerWithFacts, subclassId, reinterpret_cast<DWORD_PTR>(shared))) {
        delete shared;
        return nullptr;
    }
    controlsWithFacts().emplace_back(control, shared->get());
    return shared->get();
}

// Once a client has asked, the annotations follow every change of the facts.
void reannotate(HWND control, const AccessibleFacts& facts)
{
    if (facts.annotated) {
        annotate(*accessibilityLibrary(), control, &facts);
    }
}

} // namespace

void setAccessibleName(HWND control, const wchar_t* name)
{
    if (AccessibleFacts* facts = factsOf(control)) {
        facts->name = name;
        facts->hasName = true;
        reannotate(control, *facts);
    }
}

void setAccessibleRole(HWND control, long role)
{
    if (AccessibleFacts* facts = factsOf(control)) {
        facts->role = role;
        reannotate(control, *facts);
    }
}

std::function<void()> setAccessibleDescription(HWND control, std::function<std::wstring()> describe,
                                               DescriptionChange change)
{
    AccessibleFacts* facts = factsOf(control);
    if (facts == nullptr) {
        return [] {};
    }
    facts->describe = std::move(describe);
    reannotate(control, *facts);
    return [control, facts, change] {
        reannotate(control, *facts);
        if (change == DescriptionChange::Told) {
            NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, control, OBJID_CLIENT, CHILDID_SELF);
        }
    };
}

void setLiveRegion(HWND control)
{
    if (AccessibleFacts* facts = factsOf(control)) {
        facts->liveRegion = true;
        reannotate(control, *facts);
    }
}

void releaseAccessibility()
{
    AccessibilityLibrary* functions = accessibilityLibrary(false);
    if (functions != nullptr && functions->comStarted) {
        functions->coUninitialize();
        functions->comStarted = false;
    }
}
