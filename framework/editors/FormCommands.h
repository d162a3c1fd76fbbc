#pragma once

namespace framework {

// How an editor form's record command treats its command flag: it runs only while the flag is
// set, always, or never (the form has no such command).
enum class CommandGate { Flag, Always, Never };

// The characters an editor form acts on wherever they are typed: Esc cancels and the full stop
// deletes (each under its command flag), Esc alone, or none.
enum class FormKeys { EscAndFullStop, EscOnly, None };

// What the record list does of itself: column clicks sort it, and a double click, Enter or a
// drag onto the detail area edit its row; or nothing (a list whose order is its content).
enum class ListActions { SortAndEdit, None };

// Which of an editor form's record commands test their flag, and which keys it acts on. The
// editors differ here only, so each names its row of the table below.
struct FormCommands {
    CommandGate addNew = CommandGate::Flag;
    CommandGate edit = CommandGate::Flag;
    CommandGate cancel = CommandGate::Flag;
    CommandGate remove = CommandGate::Flag;
    CommandGate save = CommandGate::Flag;
    FormKeys keys = FormKeys::EscAndFullStop;
    ListActions list = ListActions::SortAndEdit;
};

// Every command under its flag: the staging, code and file definition editors.
inline constexpr FormCommands kListEditorCommands{};
// The rules editor adds and deletes nothing; Esc only.
inline constexpr FormCommands kRulesEditorCommands{CommandGate::Never, CommandGate::Flag, CommandGate::Flag,
                                                   CommandGate::Never, CommandGate::Flag, FormKeys::EscOnly};
// The element editors test the flag for Edit only.
inline constexpr FormCommands kElementEditorCommands{CommandGate::Always, CommandGate::Flag, CommandGate::Always,
                                                     CommandGate::Always, CommandGate::Always,
                                                     FormKeys::EscAndFullStop};
// The order editors add and delete nothing, test the flag for Edit only, and take no keys; their
// list shows the order being edited, so it neither sorts nor starts an edit.
inline constexpr FormCommands kOrderEditorCommands{CommandGate::Never, CommandGate::Flag, CommandGate::Always,
                                                   CommandGate::Never, CommandGate::Always, FormKeys::None,
                                                   ListActions::None};

}  // namespace framework
