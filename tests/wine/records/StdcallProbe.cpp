#include "tests/wine/records/StdcallProbe.h"

// cdecl: function, argumentCount, arguments, returnsFloat, result at 8..24(%ebp).
// %edi keeps the stack pointer with the arguments pushed; the callee must
// preserve it, so after the call %esp - %edi is what the callee removed.
asm(R"(
    .text
    .globl _ProbeStdcall
_ProbeStdcall:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 12(%ebp), %ecx
    movl 16(%ebp), %esi
1:  testl %ecx, %ecx
    jz 2f
    decl %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  movl %esp, %edi
    call *8(%ebp)
    movl 24(%ebp), %ebx
    movl %eax, 0(%ebx)
    movl %esp, %ecx
    subl %edi, %ecx
    movl %ecx, 4(%ebx)
    cmpl $0, 20(%ebp)
    je 3f
    fstpl 8(%ebx)
3:  leal -12(%ebp), %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");
