/*
 * Holds two tables of one-line scripts whose outcome is the branch taken by their last command.
 * The setter table changes flags, counters or unlock flags and then reads them back with a test
 * command; the other table exercises the test commands themselves. Many rows rely on values they
 * never set being 0, such as the counters used as zero divisors, so the variables must be cleared
 * before each script runs.
 */
#pragma once
// Scripts for the flag, counter and test commands: each sets its state, runs the command under test
// and ends with a test whose branch shows the result (the script is followed by "#T#F": T when the
// last test holds).
namespace variable_cases {

// One script and the branch it must take. A row shows a single yes or no, so a stored value is
// proved by a test for exactly that value.
struct Case {
  // For example, SetCount(3-1,) passes 3 and -1, and the byte counter then holds 255.
  const char* script;  // a negative last argument needs a trailing ',': the '-' stands for a comma
  // 'T' when the last test of the script holds, 'F' when it does not.
  char branch;
};

// Counters are bytes: SetCount wraps (300 becomes 44), while AddCount stops at 255 and SumCount,
// which subtracts, stops at 0. SubCount and SubLCount take an operator last: 0 adds, 1 subtracts,
// 2 multiplies, 3 or 9 divides. Long counters wrap at 32 bits, so 2147483647 x 2 gives -2, and
// division truncates, so -7 / 2 gives -3. SubCount+ mixes a long counter with a byte counter. The
// averages are 100 x first / second, so 3 and 4 give 75. GetOmake+ counts the set flags from first
// to last inclusive, clipped to the page.
inline const Case kSetters[] = {
    {"%SetFlag(7);%GetFlag(7);", 'T'},
    {"%SetFlag(7);%EraseFlag(7);%CheckFlag(7);", 'F'},
    {"%SetFlag(99);%GetFlag(99);", 'T'},
    {"%SetFlag(100);%GetFlag(100);", 'F'},  // outside the table: nothing written, read as clear
    {"%SetOmake(1,5);%GetOmake(1,5);", 'T'},
    {"%SetOmake(1,5);%EraseOmake(1,5);%GetOmake(1,5);", 'F'},
    {"%SetOmake(1,1024);%GetOmake+(2,0,0,1023);%CheckCount(0,0);", 'T'},  // no spill into page 2
    {"%SetOmake(3,0);%GetOmake+(2,0,0,1023);%CheckCount(0,0);", 'T'},
    {"%SetCount(3,300);%CheckCount(3,44);", 'T'},
    {"%SetCount(3-1,);%CheckCount(3,255);", 'T'},
    {"%SetCount(250,9);%GetCount(250,1);", 'F'},
    {"%SetCount(5,250);%AddCount(5,10);%CheckCount(5,255);", 'T'},
    {"%SetCount(5,5);%AddCount(5-10,);%CheckCount(5,251);", 'T'},  // saturates only at the top
    {"%SetCount(5,1);%AddCount(5,2147483647);%CheckCount(5,255);", 'T'},
    {"%SetCount(5,5);%SumCount(5,10);%CheckCount(5,0);", 'T'},
    {"%SetCount(5,250);%SumCount(5-10,);%CheckCount(5,4);", 'T'},  // saturates only at the bottom
    {"%SetCount(1,200);%SetCount(2,100);%SubCount(0,1,2,0);%CheckCount(0,255);", 'T'},
    {"%SetCount(1,3);%SetCount(2,5);%SubCount(0,1,2,1);%CheckCount(0,0);", 'T'},
    {"%SetCount(1,20);%SetCount(2,20);%SubCount(0,1,2,2);%CheckCount(0,255);", 'T'},
    {"%SetCount(1,7);%SetCount(2,2);%SubCount(0,1,2,3);%CheckCount(0,3);", 'T'},
    {"%SetCount(1,7);%SetCount(2,2);%SubCount(0,1,2,9);%CheckCount(0,3);", 'T'},
    {"%SetCount(0,9);%SetCount(1,7);%SubCount(0,1,2,3);%CheckCount(0,0);", 'T'},  // / 0 stores 0
    {"%SetLCount(4-123456,);%CheckLCount(4-123456,);", 'T'},
    {"%SetLCount(0,2147483647);%AddLCount(0,1);%CheckLCount(0-2147483648,);", 'T'},
    {"%SetLCount(0-2147483648,);%SumLCount(0,1);%CheckLCount(0,2147483647);", 'T'},
    {"%SetLCount(0-5,);%SumLCount(0-7,);%CheckLCount(0,2);", 'T'},
    {"%SetLCount(1,2147483647);%SetLCount(2,2);%SubLCount(0,1,2,2);%CheckLCount(0-2,);", 'T'},
    {"%SetLCount(1,2147483647);%SetLCount(2,1);%SubLCount(0,1,2,0);%CheckLCount(0-2147483648,);", 'T'},
    {"%SetLCount(1-2147483648,);%SetLCount(2,1);%SubLCount(0,1,2,1);%CheckLCount(0,2147483647);", 'T'},
    {"%SetLCount(1-7,);%SetLCount(2,2);%SubLCount(0,1,2,3);%CheckLCount(0-3,);", 'T'},
    {"%SetLCount(1-2147483648,);%SetLCount(2-1,);%SubLCount(0,1,2,3);%CheckLCount(0-2147483648,);", 'T'},
    {"%SetLCount(0,9);%SetLCount(1,5);%SubLCount(0,1,2,3);%CheckLCount(0,0);", 'T'},  // / 0 stores 0
    {"%SetLCount(1-7,);%SetCount(2,2);%SubCount+(0,1,2,3);%CheckLCount(0-3,);", 'T'},
    {"%SetLCount(1,2147483647);%SetCount(2,255);%SubCount+(0,1,2,2);%CheckLCount(0,2147483393);", 'T'},
    {"%SetLCount(0,9);%SetLCount(1,5);%SubCount+(0,1,2,3);%CheckLCount(0,0);", 'T'},
    {"%SetLCount(10,5);%CheckLCount(10,0);", 'T'},
    {"%SetCount(1,1);%SetCount(2,200);%GetAverage(0,1,2);%CheckCount(0,1);", 'T'},
    {"%SetCount(0,9);%SetCount(2,200);%GetAverage(0,1,2);%CheckCount(0,0);", 'T'},
    {"%SetCount(1,3);%SetCount(2,4);%GetAverage(0,1,2);%CheckCount(0,75);", 'T'},
    {"%SetCount(1,255);%SetCount(2,1);%GetAverage(0,1,2);%CheckCount(0,156);", 'T'},  // 25500 mod 256
    {"%SetCount(0,9);%SetCount(1,3);%GetAverage(0,1,2);%CheckCount(0,9);", 'T'},  // / 0: nothing written
    {"%SetLCount(1,1);%SetLCount(2,200);%GetLAverage(0,1,2);%CheckLCount(0,1);", 'T'},
    {"%SetLCount(1-1,);%SetLCount(2,200);%GetLAverage(0,1,2);%CheckLCount(0,0);", 'T'},
    {"%SetLCount(1,50000000);%SetLCount(2,1);%GetLAverage(0,1,2);%CheckLCount(0,705032704);", 'T'},
    {"%SetLCount(1,536870912);%SetLCount(2-1,);%GetLAverage(0,1,2);%CheckLCount(0-2147483648,);", 'T'},
    {"%SetLCount(0,9);%SetLCount(1,3);%GetLAverage(0,1,2);%CheckLCount(0,9);", 'T'},
    {"%SetOmake(0,3);%SetOmake(0,4);%SetOmake(0,9);%GetOmake+(0,1,3,9);%CheckCount(1,3);", 'T'},
    {"%SetOmake(0,3);%SetOmake(0,4);%GetOmake+(0,1,4,8);%CheckCount(1,1);", 'T'},
    {"%SetCount(1,9);%SetOmake(0,5);%GetOmake+(0,1,5,4);%CheckCount(1,0);", 'T'},
    {"%SetOmake(2,0);%SetOmake(2,1023);%GetOmake+(2,1-5,2000);%CheckCount(1,2);", 'T'},
    {"%SetLCount(1,9);%SetOmake(0,5);%GetLOmake+(0,1,5,4);%CheckLCount(1,0);", 'T'},
    {"%SetOmake(1,0);%SetOmake(1,7);%GetLOmake+(1,1,0,1023);%CheckLCount(1,2);", 'T'},
};

// GetFlag needs all its listed flags, CheckFlag any one of them, and a 0 or a negative number ends
// the list. GetOmake takes the page first. GetCount fails when asked for more than the counter
// holds (5 against 6), while CheckCount needs the exact value and does not reduce 261 to 5.
// ComCount compares two counters, and one outside the table reads as 0. GetMultiFlag joins three
// conditions, a flag, an unlock flag and a counter, and a 0 in the first place of a pair leaves
// that condition out.
inline const Case kTests[] = {
    {"%GetFlag(0,5);", 'T'},  // an empty list holds
    {"%CheckFlag(0,5);", 'F'},
    {"%SetFlag(3);%SetFlag(7);%GetFlag(3,7,0,9);", 'T'},  // 9 is past the list's end
    {"%SetFlag(3);%SetFlag(9);%GetFlag(3,7,0,9);", 'F'},
    {"%SetFlag(9);%GetFlag(9-1,);", 'T'},
    {"%GetFlag(9-1,);", 'F'},
    {"%SetFlag(1);%SetFlag(2);%SetFlag(3);%SetFlag(4);%SetFlag(5);%SetFlag(6);%SetFlag(7);%SetFlag(8);%SetFlag(9);"
     "%SetFlag(10);%GetFlag(1,2,3,4,5,6,7,8,9,10);",
     'T'},
    {"%SetFlag(7);%CheckFlag(3,7);", 'T'},
    {"%CheckFlag(3,7);", 'F'},
    {"%SetFlag(9);%CheckFlag(3,7,0,9);", 'F'},
    {"%SetFlag(10);%CheckFlag(1,2,3,4,5,6,7,8,9,10);", 'T'},
    {"%SetOmake(1,0);%GetOmake(1,0,5);", 'T'},  // second argument 0: unlock flag 0 of the page
    {"%SetOmake(0,0);%SetOmake(1,5);%GetOmake(1,0,5);", 'F'},
    {"%GetOmake(1-1,);", 'T'},  // negative: holds without a look
    {"%SetOmake(1,2);%SetOmake(1,3);%GetOmake(1,2,3);", 'T'},
    {"%SetOmake(1,2);%GetOmake(1,2,3);", 'F'},
    {"%SetOmake(1,2);%GetOmake(1,2,0,5);", 'T'},
    {"%SetOmake(1,2);%GetOmake(1,2-5,);", 'T'},
    {"%SetOmake(1,2);%GetOmake(0,2);", 'F'},
    {"%GetOmake(3,0);", 'F'},
    {"%SetCount(4,5);%GetCount(4,5);", 'T'},
    {"%SetCount(4,5);%GetCount(4,6);", 'F'},
    {"%GetCount(4-1,);", 'T'},
    {"%SetCount(4,5);%CheckCount(4,5);", 'T'},
    {"%SetCount(4,5);%CheckCount(4,261);", 'F'},
    {"%SetCount(1,5);%SetCount(2,5);%ComCount(1,2);", 'T'},
    {"%SetCount(1,4);%SetCount(2,5);%ComCount(1,2);", 'F'},
    {"%SetCount(1,4);%ComCount(1,100);", 'T'},
    {"%SetLCount(9,5);%CheckLCount(9,5);", 'T'},
    {"%SetLCount(9,5);%CheckLCount(9,6);", 'F'},
    {"%GetMultiFlag(0,0,0,0,0,0);", 'T'},
    {"%GetMultiFlag(1,6,0,0,0,0);", 'F'},
    {"%SetFlag(6);%GetMultiFlag(1,6,0,0,0,0);", 'T'},
    {"%GetMultiFlag(0,6,0,0,0,0);", 'T'},  // useFlag 0 leaves the flag out
    {"%SetOmake(0,4);%GetMultiFlag(0,0,1,4,0,0);", 'T'},  // pages are named from 1
    {"%SetOmake(1,4);%GetMultiFlag(0,0,1,4,0,0);", 'F'},
    {"%SetOmake(2,4);%GetMultiFlag(0,0,3,4,0,0);", 'T'},
    {"%GetMultiFlag(0,0,4,4,0,0);", 'F'},
    {"%GetMultiFlag(0,0-1,4,0,0);", 'F'},  // page -1
    {"%SetCount(5,3);%GetMultiFlag(0,0,0,0,5,3);", 'T'},
    {"%SetCount(5,3);%GetMultiFlag(0,0,0,0,5,4);", 'F'},
    {"%GetMultiFlag(0,0,0,0,0,4);", 'T'},  // counter 0 leaves the counter out
    {"%SetFlag(6);%SetOmake(0,4);%SetCount(5,3);%GetMultiFlag(1,6,1,4,5,3);", 'T'},
    {"%SetFlag(6);%SetOmake(0,4);%SetCount(5,2);%GetMultiFlag(1,6,1,4,5,3);", 'F'},
};

}  // namespace variable_cases
