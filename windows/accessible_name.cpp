#include "accessible_name.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

namespace {

constexpr UINT_PTR subclassId = 1;

// The accessibility and COM functions, loaded on the first question of an accessibility client:
// a program that nobody inspects does not pay for loading them at every start.
struct AccessibilityLibrary {
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&CoInitializeEx) coInitializeEx = nullptr;
    decltype(&CoCreateInstance) coCreateInstance = nullptr;
    decltype(&CoUninitialize) coUninitialize = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
    bool loaded = false;
    bool comStarted = false;
};

// Whether the library has the function.
template <typename Function>
bool find(Function& function, HMODULE library, const char* name)
{
    // GetProcAddress returns every function as one generic type; the cast restores its own.
    function = library != nullptr
        ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
        : nullptr;
    return function != nullptr;
}

// From the system's own folder only: a DLL of the same name beside the program is never loaded.
HMODULE loadSystemLibrary(const wchar_t* name)
{
    wchar_t path[MAX_PATH];
    const UINT length = GetSystemDirectoryW(path, MAX_PATH);
    if (length == 0 || length + 1 + lstrlenW(name) >= MAX_PATH) {
        return nullptr;
    }
    path[length] = L'\\';
    lstrcpyW(path + length + 1, name);
    return LoadLibraryW(path);
}

AccessibilityLibrary* library(bool load = true)
{
    static AccessibilityLibrary functions;
    static bool tried = false;
    if (!tried && load) {
        tried = true;
        const HMODULE oleacc = loadSystemLibrary(L"oleacc.dll");
        const HMODULE ole32 = loadSystemLibrary(L"ole32.dll");
        const HMODULE oleaut32 = loadSystemLibrary(L"oleaut32.dll");
        functions.loaded = find(functions.createStdAccessibleObject, oleacc, "CreateStdAccessibleObject")
            && find(functions.lresultFromObject, oleacc, "LresultFromObject")
            && find(functions.coInitializeEx, ole32, "CoInitializeEx")
            && find(functions.coCreateInstance, ole32, "CoCreateInstance")
            && find(functions.coUninitialize, ole32, "CoUninitialize")
            && find(functions.sysAllocString, oleaut32, "SysAllocString");
        if (functions.loaded) {
            // The objects handed out live in this thread, the window's.
            functions.comStarted = SUCCEEDED(functions.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        }
    }
    return functions.loaded ? &functions : nullptr;
}

// The standard accessible object of a window with another name for the window itself; every
// other question goes to the standard object.
class NamedAccessible final : public IAccessible {
public:
    NamedAccessible(IAccessible* standard, const wchar_t* name)
        : standard_(standard)
        , name_(name)
    {
    }

    NamedAccessible(const NamedAccessible&) = delete;
    NamedAccessible& operator=(const NamedAccessible&) = delete;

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
        if (name == nullptr) {
            return E_POINTER;
        }
        if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
            *name = library()->sysAllocString(name_);
            return *name != nullptr ? S_OK : E_OUTOFMEMORY;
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
        return standard_->get_accDescription(child, text);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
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
    ~NamedAccessible() = default;

    IAccessible* standard_;
    const wchar_t* name_;
    LONG references_ = 1;
};

// The name as a dynamic annotation, or none (name null). Not every system implements
// annotations; the answer to WM_GETOBJECT holds either way.
void annotate(const AccessibilityLibrary& functions, HWND control, const wchar_t* name)
{
    IAccPropServices* services = nullptr;
    if (FAILED(functions.coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                          IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
        return;
    }
    if (name != nullptr) {
        services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                 name);
    } else {
        MSAAPROPID names[] = {PROPID_ACC_NAME};
        services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, names, 1);
    }
    services->Release();
}

// The control's data is its name, and whether it has been annotated yet.
struct NamedControl {
    const wchar_t* name;
    bool annotated = false;
};

LRESULT CALLBACK answerWithName(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                DWORD_PTR data)
{
    auto& named = *reinterpret_cast<NamedControl*>(data);
    if (message == WM_GETOBJECT) {
        if (const AccessibilityLibrary* functions = library()) {
            // UI Automation asks with its own object id before its proxies read the name; the
            // annotation is made then, before any client has read the caption as a name.
            if (!named.annotated) {
                named.annotated = true;
                annotate(*functions, control, named.name);
            }
            IAccessible* standard = nullptr;
            if (static_cast<LONG>(lParam) == OBJID_CLIENT
                && SUCCEEDED(functions->createStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                                                  reinterpret_cast<void**>(&standard)))) {
                auto* answer = new NamedAccessible(standard, named.name);
                const LRESULT result = functions->lresultFromObject(IID_IAccessible, wParam, answer);
                answer->Release();
                return result;
            }
        }
    }
    if (message == WM_NCDESTROY) {
        if (named.annotated) {
            annotate(*library(), control, nullptr);
        }
        RemoveWindowSubclass(control, &answerWithName, subclassId);
        delete &named;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

} // namespace

void setAccessibleName(HWND control, const wchar_t* name)
{
    auto* named = new NamedControl{name};
    if (!SetWindowSubclass(control, &answerWithName, subclassId, reinterpret_cast<DWORD_PTR>(named))) {
        delete named;
    }
}

void releaseAccessibility()
{
    AccessibilityLibrary* functions = library(false);
    if (functions != nullptr && functions->comStarted) {
        functions->coUninitialize();
        functions->comStarted = false;
    }
}
