#include "unit1.h"

#include "accessible_name.h"
#include "focus_ring.h"
#include "frontend/commands.h"
#include "frontend/control_description.h"
#include "frontend/read_out_colours.h"
#include "per_monitor_dpi.h"
#include "read_out_colours.h"
#include "unit1_layout.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t className[] = L"TForm1";

// Each button's command id, its member and its handler.
struct Command {
    std::wstring_view name;
    HWND TForm1::*button;
    void (TForm1::*handler)(HWND);
};

constexpr std::array<Command, 6> commands{{
    {L"BitBtn1", &TForm1::BitBtn1, &TForm1::BitBtn1Click},
    {L"BitBtn2", &TForm1::BitBtn2, &TForm1::BitBtn2Click},
    {L"BitBtn3", &TForm1::BitBtn3, &TForm1::BitBtn3Click},
    {L"BitBtn4", &TForm1::BitBtn4, &TForm1::BitBtn4Click},
    {L"BitBtn5", &TForm1::BitBtn5, &TForm1::BitBtn5Click},
    {L"BitBtn6", &TForm1::BitBtn6, &TForm1::BitBtn6Click},
}};

// Command ids start above the ids that IsDialogMessage gives meaning to (IDOK, IDCANCEL, ...).
constexpr int firstCommandId = 100;

constexpr std::array<std::pair<std::wstring_view, HWND TForm1::*>, 4> labels{{
    {L"Label1", &TForm1::Label1},
    {L"Label2", &TForm1::Label2},
    {L"Label3", &TForm1::Label3},
    {L"Label4", &TForm1::Label4},
}};

std::optional<frontend::ArrowKey> arrowKeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_UP:
        return frontend::ArrowKey::Up;
    case VK_DOWN:
        return frontend::ArrowKey::Down;
    case VK_LEFT:
        return frontend::ArrowKey::Left;
    case VK_RIGHT:
        return frontend::ArrowKey::Right;
    default:
        return std::nullopt;
    }
}

// The virtual key of a function key as the layout names it, "F1" to "F24".
std::optional<WPARAM> functionKeyNamed(std::string_view name)
{
    int number = 0;
    if (name.size() < 2 || name.front() != 'F'
        || std::from_chars(name.data() + 1, name.data() + name.size(), number).ptr != name.data() + name.size()
        || number < 1 || number > 24) {
        return std::nullopt;
    }
    return VK_F1 + static_cast<WPARAM>(number - 1);
}

// With Shift, Ctrl or Alt an arrow is another key.
bool modifierDown()
{
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
}

// The system colour of a read-out's background, and the one its text takes: the colour that the
// system pairs with it.
std::pair<int, int> systemColoursOf(frontend::ReadOutBackground background)
{
    switch (background) {
    case frontend::ReadOutBackground::Window:
        return {COLOR_WINDOW, COLOR_WINDOWTEXT};
    case frontend::ReadOutBackground::HighlightText:
        return {COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT};
    }
    return {COLOR_WINDOW, COLOR_WINDOWTEXT};
}

int commandIdOf(std::wstring_view name)
{
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (commands[i].name == name) {
            return firstCommandId + static_cast<int>(i);
        }
    }
    return 0;
}

ATOM registerClass(WNDPROC windowProc)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // The system colour itself, not its brush: Wine makes a new brush when the colours change.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    windowClass.hIcon
        = static_cast<HICON>(LoadImageW(instance, L"IDI_APPLICATION_ICON", IMAGE_ICON,
                                        GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm
        = static_cast<HICON>(LoadImageW(instance, L"IDI_APPLICATION_ICON", IMAGE_ICON,
                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    return RegisterClassExW(&windowClass);
}

RECT layoutBox(const layout::Control& control)
{
    return {control.left, control.top, control.left + control.width, control.top + control.height};
}

// The system's font for dialogs and messages, at the screen's scale: the window's default font.
HFONT messageFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) {
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }
    return nullptr;
}

} // namespace

TForm1::TForm1(const ScreenScale& scale)
    : scale_(scale)
    , font_(messageFont())
{
    static const ATOM atom = registerClass(&TForm1::windowProc);
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // The layout gives the client area's size and the frame's place.
    RECT frame{0, 0, scale_.toScreen(layout::window.width), scale_.toScreen(layout::window.height)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    CreateWindowExW(0, MAKEINTATOM(atom), layout::window.caption, style, scale_.toScreen(layout::window.left),
                    scale_.toScreen(layout::window.top), frame.right - frame.left, frame.bottom - frame.top,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
}

TForm1::~TForm1()
{
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
    if (font_ != nullptr) {
        DeleteObject(font_);
    }
}

void TForm1::show(int showCommand)
{
    ShowWindow(window_, showCommand);
    UpdateWindow(window_);
}

bool TForm1::translateKeys(MSG& message)
{
    // Each auto-repeated press of an arrow key is one more WM_KEYDOWN, and so one more step.
    if ((message.message == WM_KEYDOWN || message.message == WM_KEYUP) && interaction_ != nullptr) {
        if (const auto key = arrowKeyOf(message.wParam)) {
            if (message.message == WM_KEYUP) {
                carryOut(interaction_->keyUp(*key));
            } else if (!modifierDown()) {
                carryOut(interaction_->keyDown(*key));
                return true;
            }
        }
        // The key says where the object is once for each press: a held key does not repeat it.
        constexpr LPARAM wasDown = LPARAM{1} << 30;
        if (message.message == WM_KEYDOWN && message.wParam == whereKey_ && (message.lParam & wasDown) == 0
            && !modifierDown()) {
            carryOut(interaction_->where());
            return true;
        }
    }
    // Enter presses the focused button, as Space does: a window that is no dialog has no default
    // button for the dialog manager to press instead.
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && GetParent(message.hwnd) == window_) {
        const int id = GetDlgCtrlID(message.hwnd);
        if (id >= firstCommandId && id < firstCommandId + static_cast<int>(commands.size())) {
            SendMessageW(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(message.hwnd));
            return true;
        }
    }
    return IsDialogMessageW(window_, &message) != 0;
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form == nullptr) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return form->handleMessage(message, wParam, lParam);
}

LRESULT TForm1::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createControls();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            click(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        }
        break;
    case perMonitorDpi::changedMessage:
        if (const int dpi = perMonitorDpi::changedDpi(wParam); dpi != 0) {
            moveToScale(ScreenScale(dpi), *reinterpret_cast<const RECT*>(lParam));
        }
        return 0;
    case WM_CTLCOLORSTATIC:
        return colourLabel(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam));
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        const int id = GetDlgCtrlID(header.hwndFrom);
        if (header.code == NM_CUSTOMDRAW && id >= firstCommandId
            && id < firstCommandId + static_cast<int>(commands.size())) {
            // Two layout pixels, but short of the dotted rectangle, which lies three pixels in at
            // any scale.
            return drawFocusRing(*reinterpret_cast<const NMCUSTOMDRAW*>(lParam),
                                 std::min(scale_.toScreen(2), 3));
        }
        break;
    }
    case WM_TIMER:
        if (wParam == callBackTimer) {
            // The front end's timer fires once: Windows' would fire again and again.
            KillTimer(window_, callBackTimer);
            carryOut(interaction_->timerFired());
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // As a dialog does: the focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (interaction_ != nullptr) {
                carryOut(interaction_->focusLost());
            }
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(window_, focus)) {
                lastFocus_ = focus;
            }
        }
        break;
    case WM_SETFOCUS:
        SetFocus(lastFocus_ != nullptr && IsWindow(lastFocus_) ? lastFocus_ : BitBtn1);
        return 0;
    case WM_ENDSESSION:
        // Asked to end, by a logoff or by Windows Installer's Restart Manager so that it can
        // replace the program (ENDSESSION_CLOSEAPP): the window closes as its close box does.
        if (wParam != FALSE) {
            DestroyWindow(window_);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::createControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
    for (const layout::Control& control : layout::controls) {
        const RECT box = scale_.toScreen(layoutBox(control));
        HWND created = nullptr;
        switch (control.kind) {
        case layout::Kind::Image:
            Image1 = std::make_unique<FieldView>(window_, layoutBox(control), scale_);
            created = Image1->handle();
            break;
        case layout::Kind::Button: {
            const int id = commandIdOf(control.name);
            created = CreateWindowExW(0, WC_BUTTONW, control.caption,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, box.left, box.top,
                                      box.right - box.left, box.bottom - box.top, window_,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
            const auto index = static_cast<std::size_t>(id - firstCommandId);
            this->*commands[index].button = created;
            buttonCommands_[index] = frontend::commandNamed(control.command);
            break;
        }
        case layout::Kind::Label:
            // Sized to their text below; the layout's size is that of the first text.
            created = CreateWindowExW(
                0, WC_STATICW, control.caption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, box.left,
                box.top, box.right - box.left, box.bottom - box.top, window_, nullptr, instance, nullptr);
            for (const auto& [name, member] : labels) {
                if (name == control.name) {
                    this->*member = created;
                }
            }
            if (const auto background = frontend::readOutBackgroundNamed(control.readOutBackground)) {
                readOutColours_.push_back({created, systemColoursOf(*background)});
            }
            break;
        }
        if (created == nullptr) {
            continue;
        }
        SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (control.kind == layout::Kind::Label) {
            fitToText(created);
        }
        if (*control.accessibleName != L'\0') {
            setAccessibleName(created, control.accessibleName);
            // A caption reads as text: Wine's standard object says "client". Any other label
            // keeps the system's own object: under Wine every message to a subclassed control
            // costs a call to its server, and the read-outs take several at every step.
            if (control.kind == layout::Kind::Label) {
                setAccessibleRole(created, ROLE_SYSTEM_STATICTEXT);
            }
        }
        if (*control.toolTip != L'\0' && toolTips_ != nullptr) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = window_;
            tool.uId = reinterpret_cast<UINT_PTR>(created);
            tool.lpszText = const_cast<wchar_t*>(control.toolTip);
            SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    orderTabStops();
    // The image control owns the field's surface, as it owns what it shows.
    interaction_ = std::make_unique<frontend::Interaction>(Image1->field());
    for (const layout::Control& control : layout::controls) {
        const auto key = frontend::arrowKeyNamed(control.arrowKey);
        const auto command = frontend::commandNamed(control.command);
        if (key && command) {
            interaction_->bindKey(*key, *command);
        }
        if (*control.whereKey != '\0') {
            interaction_->bindWhereKey(control.whereKey);
            whereKey_ = functionKeyNamed(control.whereKey);
        }
    }
    std::vector<SpokenFeedback::PlaceDescribed> placeDescribed;
    for (const layout::Control& control : layout::controls) {
        // Only the buttons take the focus, which is where a screen reader looks for it.
        if (control.kind == layout::Kind::Button && frontend::describesPlace(control.description)) {
            placeDescribed.push_back({GetDlgItem(window_, commandIdOf(control.name)), control.toolTip});
        }
    }
    spoken = std::make_unique<SpokenFeedback>(
        window_, Image1->handle(), [this] { return interaction_->fieldDescription(); },
        [this] { return interaction_->place(); }, placeDescribed);
}

void TForm1::moveToScale(const ScreenScale& scale, const RECT& frame)
{
    scale_ = scale;
    if (const HFONT font = perMonitorDpi::messageFont(scale_.dpi()); font != nullptr) {
        if (font_ != nullptr) {
            DeleteObject(font_);
        }
        font_ = font;
    }
    // Every control back to its place in the layout, at the new scale, in the new font; the
    // labels fit their text again.
    for (const layout::Control& control : layout::controls) {
        if (control.kind == layout::Kind::Image) {
            Image1->place(layoutBox(control), scale_);
            continue;
        }
        HWND placed
            = control.kind == layout::Kind::Button ? GetDlgItem(window_, commandIdOf(control.name)) : nullptr;
        for (const auto& [name, member] : labels) {
            if (name == control.name) {
                placed = this->*member;
            }
        }
        if (placed == nullptr) {
            continue;
        }
        const RECT box = scale_.toScreen(layoutBox(control));
        SetWindowPos(placed, nullptr, box.left, box.top, box.right - box.left, box.bottom - box.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(placed, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        if (control.kind == layout::Kind::Label) {
            fitToText(placed);
        }
    }
    // The frame that Windows suggests keeps the window where it was, at the size of the new scale.
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void TForm1::orderTabStops() const
{
    // Tab walks the controls in their z-order: put the tab stops into it in their tab order.
    HWND previous = HWND_TOP;
    for (int order = 0;; ++order) {
        HWND next = nullptr;
        for (const layout::Control& control : layout::controls) {
            if (control.tabOrder == order) {
                next = GetDlgItem(window_, commandIdOf(control.name));
            }
        }
        if (next == nullptr) {
            return;
        }
        SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    }
}

void TForm1::click(int commandId, HWND sender)
{
    const int index = commandId - firstCommandId;
    if (index < 0 || index >= static_cast<int>(commands.size())) {
        return;
    }
    const Command& command = commands[static_cast<std::size_t>(index)];
    (this->*command.handler)(sender != nullptr ? sender : this->*command.button);
}

LRESULT TForm1::colourLabel(HWND label, HDC dc) const
{
    // The read-outs are opaque in the system colour that the layout gives each, with the text
    // colour that the system pairs with it, kept readable; the captions beside them are
    // transparent over the window's background.
    for (const auto& [readOut, colours] : readOutColours_) {
        if (label == readOut) {
            const auto [background, text] = colours;
            SetTextColor(dc, readableSysColour(background, text));
            SetBkColor(dc, GetSysColor(background));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
        }
    }
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

// Each handler presses its button: the front end runs the command that the layout gives it.
void TForm1::BitBtn1Click(HWND /*Sender*/)
{
    press(0);
}

void TForm1::BitBtn2Click(HWND /*Sender*/)
{
    press(1);
}

void TForm1::BitBtn3Click(HWND /*Sender*/)
{
    press(2);
}

void TForm1::BitBtn4Click(HWND /*Sender*/)
{
    press(3);
}

void TForm1::BitBtn5Click(HWND /*Sender*/)
{
    press(4);
}

void TForm1::BitBtn6Click(HWND /*Sender*/)
{
    press(5);
}

void TForm1::press(std::size_t n)
{
    if (interaction_ != nullptr && buttonCommands_[n]) {
        carryOut(interaction_->press(*buttonCommands_[n]));
    }
}

void TForm1::carryOut(const frontend::Reaction& reaction)
{
    if (reaction.readOutsChanged) {
        showReadOut(Label2, reaction.x);
        showReadOut(Label4, reaction.y);
    }
    Image1->showChanged(reaction.repaint);
    if (reaction.tellScreenReader) {
        spoken->fieldChanged();
    }
    if (!reaction.say.empty()) {
        spoken->say(reaction.say);
    }
    switch (reaction.timer) {
    case frontend::Timer::Keep:
        break;
    case frontend::Timer::Arm: {
        const auto wait = static_cast<UINT>(reaction.callBackIn.count());
        SetTimer(window_, callBackTimer, wait > USER_TIMER_MINIMUM ? wait : USER_TIMER_MINIMUM, nullptr);
        break;
    }
    case frontend::Timer::Stop:
        KillTimer(window_, callBackTimer);
        break;
    }
}

void TForm1::showReadOut(HWND label, std::int32_t value) const
{
    SetWindowTextW(label, std::to_wstring(value).c_str());
    // The window has no layout manager, so the label follows its text itself.
    fitToText(label);
}

void TForm1::fitToText(HWND label) const
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(label, text.data(), static_cast<int>(text.size()))));
    const HDC dc = GetDC(label);
    const HGDIOBJ previous = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
